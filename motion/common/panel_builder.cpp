/*
 * Creates panel controls through the toolkit, with one description record reused for all of them.
 * The typed methods write the words after word 0 and then pass through add, which sets the type
 * code, makes the host call and keeps the failure state. Because words persist between calls, the
 * order in which controls are added can affect what a later description contains.
 */
#include "motion/common/panel_builder.h"

PanelControl* PanelBuilder::add(const char* typeName, int typeCode, const char* label) {
    if (failed) return nullptr;
    description.words[0].number = typeCode;
    PanelControl* control = nullptr;
    if (services && services->addControl) control = services->addControl(panel, typeName, &description, label);
    // Failure is sticky: nothing here clears the flag, so a caller can add a whole panel and test
    // it once at the end.
    if (!control) failed = true;
    return control;
}

PanelControl* PanelBuilder::addNumber(const char* label, int typeCode) { return add("FloatControl", typeCode, label); }

PanelControl* PanelBuilder::addBoolean(const char* typeName, const char* label) {
    return add(typeName, kTypeBoolean, label);
}

PanelControl* PanelBuilder::addChoice(const char* label, const char* const* choices) {
    description.words[1].texts = choices;
    return add("PopupControl", kTypeChoice, label);
}

PanelControl* PanelBuilder::addChoice(const char* label, const char* const* choices, int width) {
    // The width goes into word 2 before delegating, since the shorter overload writes only words 1
    // and 0. That overload leaves word 2 with whatever an earlier control put there.
    description.words[2].number = width;
    return addChoice(label, choices);
}

PanelControl* PanelBuilder::addText(const char* label, const char* const* lines) {
    description.words[1].texts = lines;
    return add("TextControl", kTypeText, label);
}

PanelControl* PanelBuilder::addSlider(const char* label, int width, int minimum, int maximum) {
    description.words[1].number = width;
    description.words[2].number = minimum;
    description.words[3].number = maximum;
    return add("MiniSliderControl", kTypeRange, label);
}

PanelControl* PanelBuilder::addItemList(const char* label, GlobalFunc global, int zeros) {
    description.words[1].global = global;
    description.words[2].number = kItemListKind;
    // With zeros at 2, words 3 and 4 are cleared; the second condition stops the loop at the end
    // of the record.
    for (int i = 0; i < zeros && 3 + i < kDescriptionWordCount; ++i) description.words[3 + i].number = 0;
    return add("LWListControl", kTypeItem, label);
}

PanelControl* PanelBuilder::addArea(const char* typeName, const char* label, int width, int height) {
    description.words[1].number = width;
    description.words[2].number = height;
    return add(typeName, kTypeArea, label);
}
