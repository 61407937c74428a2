// Three doubles, the shape of every quantity the host's get and set calls pass.
#pragma once

#include <cmath>

struct Vector3 {
    double v[3];
};

inline Vector3 difference(const Vector3& a, const Vector3& b) {
    return {{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2]}};
}

inline Vector3 scaled(const Vector3& a, double factor) { return {{a.v[0] * factor, a.v[1] * factor, a.v[2] * factor}}; }

inline double dot(const Vector3& a, const Vector3& b) { return a.v[0] * b.v[0] + a.v[1] * b.v[1] + a.v[2] * b.v[2]; }

inline double length(const Vector3& a) { return std::sqrt(dot(a, a)); }
