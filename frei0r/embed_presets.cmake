# Writes OUT, a source holding each file of PRESETS (paths apart by |) as
# bytes, named after the file without its suffix.
string(REPLACE "|" ";" PRESETS "${PRESETS}")
set(arrays "")
set(rows "")
set(index 0)
foreach(file IN LISTS PRESETS)
  get_filename_component(name ${file} NAME_WE)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char kPreset${index}[] = {${bytes}};\n")
  string(APPEND rows "    {\"${name}\", kPreset${index}, sizeof kPreset${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUT}.new "// Written by frei0r/embed_presets.cmake from assets/presets.
#include \"frei0r/presets.h\"

namespace {
${arrays}
const plughost::EmbeddedPreset kPresets[] = {
${rows}};
}  // namespace

std::span<const plughost::EmbeddedPreset> speckora_frei0r::presets() { return kPresets; }
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
