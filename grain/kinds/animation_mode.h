// The animation modes a number carries. They are kept, copied, saved and
// loaded; the processing always uses the base value whatever the mode.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum AnimationMode : uint8_t {
    kAnimateFixed = 0,
    kAnimateXPosition = 1,
    kAnimateYPosition = 2,
    kAnimateZPosition = 3,
    kAnimateOriginDistance = 4,
    kAnimateXScale = 5,
    kAnimateYScale = 6,
    kAnimateZScale = 7,
    kAnimateAverageScale = 8,
    kAnimateSeparation = 9,
    kAnimateLinear = 10,
    kAnimateRandom = 11,
};

inline constexpr int kAnimationModeCount = 12;

// The parameter block's word for each mode, indexed by code.
inline constexpr std::array<std::string_view, kAnimationModeCount> kAnimationKeywords{
    "FIXED",  "XPOS",   "YPOS",     "ZPOS",       "ORIGIN_DIST", "XSCALE",
    "YSCALE", "ZSCALE", "AVESCALE", "SEPARATION", "LINEAR",      "RANDOM",
};

// What a mode saves besides its keyword.
inline constexpr bool modeUsesFirstReference(uint8_t mode) {
    return mode >= kAnimateXPosition && mode <= kAnimateSeparation;
}
inline constexpr bool modeUsesSecondReference(uint8_t mode) { return mode == kAnimateSeparation; }
inline constexpr bool modeUsesValue(uint8_t mode) { return !modeUsesFirstReference(mode); }
inline constexpr bool modeUsesLinearRate(uint8_t mode) { return mode == kAnimateLinear; }
inline constexpr bool modeUsesRandom(uint8_t mode) { return mode == kAnimateRandom; }

// The keyword a mode is saved under; codes outside the table save as FIXED.
inline constexpr std::string_view animationKeyword(uint8_t mode) {
    return mode < kAnimationModeCount ? kAnimationKeywords[mode] : kAnimationKeywords[kAnimateFixed];
}
