// Renders the bundled sample frame: three shaded spheres on a floor under a
// sky, with an alpha channel (sky transparent) and a surface flag image
// (the middle sphere flagged 255, the floor 128). Build and run by hand:
//   g++ -O2 -std=c++20 render_sample.cpp -o /tmp/render_sample && /tmp/render_sample .
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct V {
    double x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector would divide by zero here, so callers pass only directions and offsets that have a
// length.
V unit(V a) { return a * (1.0 / std::sqrt(dot(a, a))); }

struct Sphere {
    V centre;
    double radius;
    V colour;
    unsigned char flag;
};

const Sphere kSpheres[] = {
    {{-1.6, 0.8, 6.0}, 0.8, {0.85, 0.25, 0.2}, 40},
    {{0.3, 1.1, 7.0}, 1.1, {0.9, 0.85, 0.8}, 255},
    {{2.1, 0.6, 5.5}, 0.6, {0.2, 0.45, 0.85}, 80},
};
// Points from the scene towards the light, so dot(n, kLight) is positive on lit sides and shadow
// rays travel along it unchanged.
const V kLight = unit({-0.5, 1.0, -0.6});

// Solves |o + t d - centre| = radius. With d of unit length the quadratic's leading factor is 1,
// so a longer or shorter d would give wrong distances. From the origin towards a centre 5 ahead
// with radius 1: b = -5, c = 24, h = 1 and t = 4. Only the nearer root is tried, so a ray that
// starts inside a sphere misses it.
bool hitSphere(V o, V d, const Sphere& s, double& t) {
    V oc = o - s.centre;
    double b = dot(oc, d), c = dot(oc, oc) - s.radius * s.radius, h = b * b - c;
    if (h < 0) return false;
    t = -b - std::sqrt(h);
    return t > 1e-4;
}

bool shadowed(V p) {
    double t;
    for (const Sphere& s : kSpheres)
        if (hitSphere(p, kLight, s, t)) return true;
    return false;
}

// Colour, alpha and flag of one camera ray.
void trace(V o, V d, V& colour, unsigned char& alpha, unsigned char& flag) {
    double best = 1e30;
    const Sphere* hit = nullptr;
    for (const Sphere& s : kSpheres) {
        double t;
        if (hitSphere(o, d, s, t) && t < best) best = t, hit = &s;
    }
    // The floor is the plane y = 0, met only by rays that go down; 1e30 stands for no hit and
    // fails the 1e29 test below.
    double floorT = d.y < 0 ? -o.y / d.y : 1e30;
    if (hit && best < floorT) {
        V p = o + d * best, n = unit(p - hit->centre);
        // The shadow ray starts slightly off the surface, or rounding could make the sphere shadow
        // its own lit side.
        double diffuse = std::max(0.0, dot(n, kLight)) * (shadowed(p + n * 1e-3) ? 0.25 : 1.0);
        double rim = std::pow(1.0 - std::max(0.0, -dot(n, d)), 3.0) * 0.3;
        double shine = std::pow(std::max(0.0, dot(unit(kLight - d), n)), 60.0);
        colour = hit->colour * (0.12 + 0.88 * diffuse) + V{rim, rim, rim} + V{shine, shine, shine};
        alpha = 255, flag = hit->flag;
    } else if (floorT < 1e29) {
        V p = o + d * floorT;
        // std::floor and not a plain cast: -0.5 and 0.5 would both cast to 0 and make the tiles
        // beside each axis twice as wide.
        bool check = (static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.z))) & 1;
        double light = shadowed(p + V{0, 1e-3, 0}) ? 0.35 : 1.0;
        double fade = std::exp(-0.04 * floorT);
        V base = check ? V{0.55, 0.52, 0.48} : V{0.35, 0.33, 0.3};
        colour = base * (light * fade) + V{0.55, 0.62, 0.75} * (1.0 - fade);
        alpha = 255, flag = 128;
    } else {
        double up = std::clamp(d.y * 2.5, 0.0, 1.0);
        colour = V{0.75, 0.8, 0.9} * (1.0 - up) + V{0.25, 0.4, 0.75} * up;
        alpha = 0, flag = 0;
    }
}

unsigned char toByte(double v) {
    // Clamping comes after the rounding, so highlights above 1 end at 255 instead of overflowing
    // the byte; 0.5 gives 186.
    return static_cast<unsigned char>(std::clamp(std::pow(v, 1 / 2.2) * 255.0 + 0.5, 0.0, 255.0));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    const int width = 1920, height = 1080;
    std::vector<unsigned char> rgba(width * height * 4), flags(width * height);
    const V eye{0.0, 1.4, 0.0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            V sum{0, 0, 0};
            int a = 0, f = 0;
            for (int s = 0; s < 4; ++s) {  // 2 x 2 supersampling
                // The samples sit at 0.25 and 0.75 of the pixel. Both axes divide by the height,
                // which keeps pixels square.
                double px = (x + 0.25 + 0.5 * (s & 1) - width / 2.0) / height;
                double py = -(y + 0.25 + 0.5 * (s >> 1) - height / 2.0) / height;
                V colour;
                unsigned char alpha, flag;
                trace(eye, unit({px, py - 0.12, 1.2}), colour, alpha, flag);
                // Flags take the largest sample, since an average would invent a value that no
                // surface has; alpha is averaged, so three hits in four give 191.
                sum = sum + colour, a += alpha, f = std::max<int>(f, flag);
            }
            unsigned char* p = &rgba[(y * width + x) * 4];
            p[0] = toByte(sum.x / 4), p[1] = toByte(sum.y / 4), p[2] = toByte(sum.z / 4);
            p[3] = static_cast<unsigned char>(a / 4);
            flags[y * width + x] = static_cast<unsigned char>(f);
        }
    }
    stbi_write_png((dir + "/frame.png").c_str(), width, height, 4, rgba.data(), width * 4);
    stbi_write_png((dir + "/flags.png").c_str(), width, height, 1, flags.data(), width);
    return 0;
}
