// The wide octave sum, written once for every vector width: noise_lanes.cpp
// includes this file once per width, inside that width's namespace and
// target, after defining kLanes and
//   Gradients<kLanes> loadGradients(const char* base, const uint32_t offset[kLanes])
// (the gradients at `base` plus each lane's byte offset). The arithmetic is
// the compiler's vector operators, lane by lane in the plain code's order (no
// contraction, no reassociation), so every width gives the plain bits.
// Deliberately no include guard.

using Doubles = LaneVectors<kLanes>::Doubles;
using Singles = LaneVectors<kLanes>::Singles;
using Axis = WideAxis<kLanes>;

inline Doubles loadDoubles(const double* from) {
    Doubles lanes;
    __builtin_memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

// Every lane `value`, bit for bit (an addition to zero would turn -0 into +0).
template <class Vector, class Value>
inline Vector everyLane(Value value) {
    Vector lanes;
    for (int n = 0; n < kLanes; ++n) lanes[n] = value;
    return lanes;
}

// G for the lanes from their three axes, summed corner by corner as the
// plain lattice noise sums them.
inline Doubles wideLattice(const LaneTables& lanes, const AxisPart& x, const Axis& y, const AxisPart& z) {
    Doubles sum = everyLane<Doubles>(0.0);
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            const Doubles yt = loadDoubles(y.tangent[b]), yb = loadDoubles(y.blend[b]);
            for (int d = 0; d < 2; ++d) {
                const auto* base = reinterpret_cast<const char*>(lanes.gradients[x.hash[a] + z.hash[d]]);
                const Gradients<kLanes> g = loadGradients(base, y.offset[b]);
                const Doubles termX = g.x * x.tangent[a] * yb * z.blend[d];
                const Doubles termY = g.y * x.blend[a] * yt * z.blend[d];
                const Doubles termZ = g.z * x.blend[a] * yb * z.tangent[d];
                sum = sum + (termX + termY + termZ);
            }
        }
    }
    return sum;
}

// The octave loop of evaluateFractalNoise over the lanes of block `block`;
// false when a lane lies beyond the fast range at some octave.
bool wideOctaveSum(const FractalNoise& noise, const LaneTables& lanes, const SharedNoiseAxes& shared, int block,
                   float out[kLanes]) {
    const Axis* columns = lanes.columnsOf<kLanes>(block);
    Singles sum = everyLane<Singles>(noise.startValue);
    for (unsigned k = 0; k < shared.octaves; ++k) {
        if (!columns[k].near) return false;
        const Doubles g = wideLattice(lanes, shared.row[k], columns[k], shared.slice[k]);
        const double amplitude = shared.amplitude[k];
        sum = __builtin_convertvector(__builtin_convertvector(sum, Doubles) + g * amplitude, Singles);
    }
    __builtin_memcpy(out, &sum, sizeof sum);
    return true;
}

bool wideLatticeAt(const LaneTables& lanes, const GrainTables& tables, double p0, const double p1[kLanes], double p2,
                   double out[kLanes]) {
    Axis y;
    columnAxis(tables, p1, y);
    if (!y.near) return false;
    const Doubles g = wideLattice(lanes, axisPart(tables, 0, p0), y, axisPart(tables, 2, p2));
    __builtin_memcpy(out, &g, sizeof g);
    return true;
}

constexpr WideNoise kWideNoise{kLanes, wideOctaveSum, wideLatticeAt};
