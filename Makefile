# make test: installs what is missing, builds both targets, runs every test.
# make demo: runs the modules on the bundled examples.

NATIVE_BIN := build/native/bin
WIN32_PREFIX := build/win32/wineprefix

.PHONY: test demo setup native win32 test-native test-win32 clean

test: setup test-native test-win32

setup:
	@tools/setup

native: setup
	cmake --preset native >/dev/null
	cmake --build --preset native

win32: setup
	cmake --preset win32 >/dev/null
	cmake --build --preset win32

test-native: native
	ctest --preset native

# Wine's server must not outlive the run, whatever the tests' outcome.
test-win32: win32
	@status=0; ctest --preset win32 || status=$$?; \
	tools/wine-run --stop $(WIN32_PREFIX); exit $$status

demo: native
	@echo "== pendulon on the example scene (demo/pendulon-swing.txt) =="
	@$(NATIVE_BIN)/plughost motion pendulon --settings demo/pendulon-swing.txt --frames 0-30

clean:
	rm -rf build
