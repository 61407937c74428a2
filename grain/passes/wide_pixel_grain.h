// The wide plan and finish of a block of pixels, written once for every
// vector width: grain_pixel_lanes.cpp includes this file once per width,
// inside that width's namespace and target, after defining kLanes (the
// block's pixels), and defines the three helpers declared below after it.
// The arithmetic is the compiler's vector operators, each lane doing the
// single and double-precision operations of planPixelGrain and
// finishPixelGrain in their order (no contraction, no reassociation); no
// conversion sees a value outside its target's range.
// Deliberately no include guard.

typedef int32_t Ints __attribute__((vector_size(sizeof(int32_t) * kLanes)));
typedef uint32_t Words __attribute__((vector_size(sizeof(uint32_t) * kLanes)));
typedef float Floats __attribute__((vector_size(sizeof(float) * kLanes)));
typedef double Doubles __attribute__((vector_size(sizeof(double) * kLanes)));

template <class Vector>
inline Vector loadLanes(const void* from) {
    Vector lanes;
    __builtin_memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <class Vector>
inline void storeLanes(void* to, Vector lanes) {
    __builtin_memcpy(to, &lanes, sizeof lanes);
}

// Every lane `value`, bit for bit.
template <class Vector, class Value>
inline Vector everyLane(Value value) {
    Vector lanes;
    for (int n = 0; n < kLanes; ++n) lanes[n] = value;
    return lanes;
}

inline Floats toFloats(Ints whole) { return __builtin_convertvector(whole, Floats); }

// A double comparison's lanes as a mask of 32-bit lanes.
template <class Mask>
inline Ints narrowMask(Mask mask) {
    return __builtin_convertvector(mask, Ints);
}

// What each width does with its own instructions (defined after this file):
// bit n set where lane n of the mask is, table[index[n]] in lane n, and
// bytes[n] in lane n.
unsigned laneBits(Ints mask);
Ints tableLanes(const int32_t* table, Ints index);
Ints widenBytes(const uint8_t bytes[kLanes]);

// The lanes whose bit is set, as a mask.
inline Ints laneMask(unsigned bits) {
    Ints bit;
    for (int n = 0; n < kLanes; ++n) bit[n] = 1 << n;
    return (everyLane<Ints>(static_cast<int32_t>(bits)) & bit) != 0;
}

// Bytes x .. x + pixels - 1 of a row as lanes (0 past them or without the
// row), never reading past the region's end.
inline Ints loadBytes(const uint8_t* row, int x, int pixels) {
    if (row && pixels == kLanes) return widenBytes(row + x);
    uint8_t bytes[kLanes] = {};
    if (row) __builtin_memcpy(bytes, row + x, static_cast<size_t>(pixels));
    return widenBytes(bytes);
}

// pixelWeight lane by lane.
inline Floats weightLanes(int mode, Ints alpha, Ints flag) {
    switch (mode) {
        case 0: return toFloats(alpha) / 255.0f;
        case 2: return toFloats(flag) / 255.0f * toFloats(alpha) / 255.0f;
        case 3: return toFloats(255 - flag) / 255.0f * toFloats(alpha) / 255.0f;
        default: return everyLane<Floats>(1.0f);
    }
}

// clipWeight lane by lane: its three tests as selections, the last test
// first so that the first one decides.
inline Doubles clipWeightLanes(const ClipCurve& clip, Doubles v) {
    const Doubles one = everyLane<Doubles>(1.0);
    if (!clip.on) return one;
    const Doubles u = (clip.level - v) / (clip.level - clip.soft);
    Doubles w = u * u * (3.0 - 2.0 * u);
    w = v <= clip.soft ? one : w;
    return v >= clip.level ? everyLane<Doubles>(0.0) : w;
}

// toSingle lane by lane.
inline Floats toSingleLanes(Doubles value) {
    constexpr double kMost = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const auto aboveWide = value > kMost, belowWide = value < -kMost;
    const Floats single = __builtin_convertvector((aboveWide | belowWide) ? everyLane<Doubles>(0.0) : value, Floats);
    const Ints above = narrowMask(aboveWide), below = narrowMask(belowWide);
    return above ? everyLane<Floats>(kInfinity) : below ? everyLane<Floats>(-kInfinity) : single;
}

// toOutputByte lane by lane: 0 unless positive (a NaN is not), at most 255,
// truncated.
inline Words outputBytes(Floats value) {
    const Floats zero = everyLane<Floats>(0.0f), most = everyLane<Floats>(255.0f);
    const Floats bounded = value > 0.0f ? (value < 255.0f ? value : most) : zero;
    return reinterpret_cast<Words>(__builtin_convertvector(bounded, Ints));
}

void planGrainLanesWide(const GrainFrame& frame, const FrameRows& rows, int x, GrainLanes& lanes) {
    const int pixels = lanes.pixels;
    const unsigned present = (1u << pixels) - 1;
    const uint8_t* colourRows[kColourChannels] = {rows.red, rows.green, rows.blue};
    Ints colour[kColourChannels];
    for (int c = 0; c < kColourChannels; ++c) {
        colour[c] = loadBytes(colourRows[c], x, pixels);
        storeLanes(lanes.colour[c], colour[c]);
    }
    const Ints alpha = loadBytes(rows.alpha, x, pixels);
    storeLanes(lanes.alpha, alpha);
    const Floats weight = weightLanes(frame.mode, alpha, loadBytes(rows.flags, x, pixels));
    storeLanes(lanes.weight, weight);
    // A weight that is not positive plans nothing.
    const Ints positive = weight > 0.0f;
    for (int c = 0; c < kColourChannels; ++c) {
        const Ints step = tableLanes(frame.steps[c], colour[c]);
        storeLanes(lanes.steps[c], step);
        lanes.wanted[c] = laneBits(positive & (toFloats(step) * weight > 0.0f)) & present;
    }
    // The mean in double: the integer sum of blue, green and red over 3.
    const Doubles mean = __builtin_convertvector(colour[2] + colour[1] + colour[0], Doubles) / 3.0;
    Doubles amplitude = mean * frame.whiteProp + frame.whiteConst;
    amplitude = amplitude * __builtin_convertvector(weight, Doubles) * clipWeightLanes(frame.clip, mean);
    const Floats white = toSingleLanes(amplitude);
    storeLanes(lanes.white, white);
    lanes.wanted[kWhiteSlice] = laneBits(positive & (white > 0.0f)) & present;
}

void finishGrainLanesWide(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba) {
    const Floats weight = loadLanes<Floats>(lanes.weight);
    Floats value[kColourChannels];
    for (int c = 0; c < kColourChannels; ++c) {
        value[c] = toFloats(loadLanes<Ints>(lanes.colour[c]));
        const Floats step = toFloats(loadLanes<Ints>(lanes.steps[c]));
        const Floats grain = loadLanes<Floats>(noise[c]) * step * weight / 16.0f;
        value[c] = laneMask(lanes.wanted[c]) ? value[c] + grain : value[c];
    }
    const Floats white = loadLanes<Floats>(noise[kWhiteSlice]) * loadLanes<Floats>(lanes.white);
    const Ints whiteWanted = laneMask(lanes.wanted[kWhiteSlice]);
    Words packed = loadLanes<Words>(lanes.alpha) << 24;
    for (int c = 0; c < kColourChannels; ++c) {
        const Floats v = whiteWanted ? value[c] + white : value[c];
        packed |= outputBytes(v) << (8 * c);
    }
    if (lanes.pixels == kLanes) __builtin_memcpy(rgba, &packed, sizeof packed);  // a fixed size: one store, no call
    else __builtin_memcpy(rgba, &packed, static_cast<size_t>(lanes.pixels) * kRowPixelBytes);
}
