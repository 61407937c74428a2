// The nine motion channels and the masks that select them.
#pragma once

#include <cstdint>

enum MotionChannel : int {
    kPositionX = 0,
    kPositionY,
    kPositionZ,
    kHeading,
    kPitch,
    kBank,
    kScaleX,
    kScaleY,
    kScaleZ,
};

inline constexpr int kChannelCount = 9;
inline constexpr uint32_t kAllChannelsMask = 0x1FFu;
inline constexpr uint32_t kRotationChannelsMask = 0x38u;
// Bit 9 of every channel mask: positions are read in world coordinates.
inline constexpr uint32_t kWorldCoordinatesBit = 0x200u;

inline constexpr uint32_t channelBit(int channel) { return 1u << channel; }
inline constexpr bool isRotationChannel(int channel) { return channel >= kHeading && channel <= kBank; }

// Sets or clears the bits of `bits` in a channel mask.
inline constexpr void setMaskBits(uint32_t& mask, uint32_t bits, bool on) {
    if (on) mask |= bits;
    else mask &= ~bits;
}

// Panels and some saved lines show rotations in degrees.
inline constexpr double kDegreesToRadians = 0.017453292;
