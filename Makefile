# make test: installs what is missing, checks the formatting, builds both targets, runs every test.
# make demo: runs the modules on the bundled examples.
# make bench: builds both targets, runs the benchmarks and times the filter against peer tools.

NATIVE_BIN := build/native/bin
WIN32_PREFIX := build/win32/wineprefix

.PHONY: test demo bench setup check-format native win32 asan fuzz test-native test-win32 test-asan test-fuzz fuzz-long clean

# FUZZ_SECONDS: how long each fuzz target runs, 10 s in `make test`,
# 30 minutes in `make fuzz-long`; FUZZ_TARGETS: only these (all when unset).

test: setup check-format test-native test-asan test-fuzz test-win32

setup:
	@tools/setup

# Fails on any tracked C++ file that tools/format would change.
check-format: setup
	@tools/format --check

native: setup
	cmake --preset native >/dev/null
	cmake --build --preset native

win32: setup
	cmake --preset win32 >/dev/null
	cmake --build --preset win32

test-native: native
	ctest --preset native

asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan

test-asan: asan
	ctest --preset asan

fuzz: setup
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

# Each target starts from its committed seeds; what it finds goes to the build tree.
test-fuzz: fuzz
	@tools/fuzz-run $(or $(FUZZ_SECONDS),10) $(FUZZ_TARGETS)

# Every fuzz target at once, and random panel sessions under Wine (win32),
# then a table of executions, coverage and findings.
fuzz-long: fuzz win32
	@tools/fuzz-run --parallel $(or $(FUZZ_SECONDS),1800) $(FUZZ_TARGETS)

# Wine's server must not outlive the run, whatever the tests' outcome.
test-win32: win32
	@status=0; ctest --preset win32 || status=$$?; \
	tools/wine-run --stop $(WIN32_PREFIX); exit $$status

GRAIN_STRONG := --set SCALE=2.5 --set R_CONST=8 --set G_CONST=8 --set B_CONST=8 --set W_CONST=5 \
  --set W_PROP=0.04 --set CLIP=YES

# A 1 : 1 crop of the sample (a sphere's highlight, its shadow side and the
# floor): grain is invisible in a picture scaled down to fit a screen.
DEMO_CROP := 700,300,320,320

demo: native win32
	@echo "== pendulon on the example scene (demo/pendulon-swing.txt) =="
	@$(NATIVE_BIN)/plughost motion pendulon --settings demo/pendulon-swing.txt --frames 0-30 \
	  --plot build/pendulon-plot.png
	@echo "== rotaval: the legs' stride driven by the walker's path (demo/rotaval-walk.txt) =="
	@$(NATIVE_BIN)/plughost motion rotaval --scene demo/rotaval-walk-scene.txt --item Legs \
	  --settings demo/rotaval-walk.txt --plot build/rotaval-plot.png
	@echo "== trailmate: the follower chasing the leader (demo/trailmate-chase.txt) =="
	@$(NATIVE_BIN)/plughost motion trailmate --scene demo/trailmate-chase-scene.txt --item Follower \
	  --settings demo/trailmate-chase.txt --plot build/trailmate-plot.png
	@$(NATIVE_BIN)/plughost panel pendulon --settings demo/pendulon-swing.txt --png build/pendulon-panel.png
	@$(NATIVE_BIN)/plughost panel rotaval --scene demo/rotaval-walk-scene.txt --item Legs \
	  --settings demo/rotaval-walk.txt --png build/rotaval-panel.png
	@$(NATIVE_BIN)/plughost panel trailmate --scene demo/trailmate-chase-scene.txt --item Follower \
	  --settings demo/trailmate-chase.txt --png build/trailmate-panel.png
	@mkdir -p build/demo
	@echo "== grain: the sample frame (assets/sample/frame.png) with the default settings =="
	@$(NATIVE_BIN)/plughost grain assets/sample/frame.png build/demo/grain-default.png
	@echo "== grain: strong, coarser grain with white grain, softened near saturation =="
	@$(NATIVE_BIN)/plughost grain assets/sample/frame.png build/demo/grain-strong.png $(GRAIN_STRONG)
	@echo "== grain: the default result degrained (apply mode 5) =="
	@$(NATIVE_BIN)/plughost grain build/demo/grain-default.png build/demo/grain-default-degrained.png --set APPLY=5
	@$(NATIVE_BIN)/plughost montage -o build/demo/grain-compare.png --crop $(DEMO_CROP) assets/sample/frame.png \
	  build/demo/grain-default.png build/demo/grain-strong.png build/demo/grain-default-degrained.png
	@echo "1 : 1 crops side by side (sample, default, strong, default degrained): build/demo/grain-compare.png"
	@echo "== grain: the presets (assets/presets/), the degrain one on the default result =="
	@for preset in fine-luma coarse-luma 16mm; do \
	  $(NATIVE_BIN)/plughost grain assets/sample/frame.png build/demo/preset-$$preset.png \
	    --settings assets/presets/$$preset.grain || exit 1; done
	@$(NATIVE_BIN)/plughost grain build/demo/grain-default.png build/demo/preset-light-degrain.png \
	  --settings assets/presets/light-degrain.grain
	@$(NATIVE_BIN)/plughost montage -o build/demo/preset-compare.png --crop $(DEMO_CROP) assets/sample/frame.png \
	  build/demo/preset-fine-luma.png build/demo/preset-coarse-luma.png build/demo/preset-16mm.png \
	  build/demo/grain-default.png build/demo/preset-light-degrain.png
	@echo "1 : 1 crops side by side (sample, fine luma, coarse luma, 16 mm, default, light degrain of it):"
	@echo "  build/demo/preset-compare.png"
	@echo "motion plots (own motion and modified, per changed channel): build/pendulon-plot.png," \
	  "build/rotaval-plot.png, build/trailmate-plot.png"
	@echo "== grain: the filter's own panel window and its about panel (win32, under Wine) =="
	@echo "   then a session in it (demo/grain-panel-session.txt): build/grain-panel.png before," \
	  "build/grain-session.png after, build/grain-session.prm the settings it left"
	@status=0; WINE_RUN_SCREEN=1024x768 tools/wine-run build/win32/bin/plughost.exe panel grain \
	  --png build/grain-panel.png --about build/grain-about.png || status=$$?; \
	if [ $$status = 0 ]; then WINE_RUN_SCREEN=1024x768 tools/wine-run build/win32/bin/plughost.exe panel grain \
	  --script demo/grain-panel-session.txt --png build/grain-session.png \
	  --write-settings build/grain-session.prm || status=$$?; fi; \
	tools/wine-run --stop $(WIN32_PREFIX); exit $$status

# The peer tools come from Debian, installed when missing.
bench: native win32
	$(NATIVE_BIN)/grain_noise_bench
	$(NATIVE_BIN)/grain_passes_bench
	$(NATIVE_BIN)/plughost_scene_bench
	@tools/setup ffmpeg gmic
	@python3 bench/compare_peers.py

clean:
	rm -rf build
