// The filter's one name: the server name the host lists, the panel's plug-in
// name in saved blocks, and the description lines built from it.
#pragma once

#include <array>
#include <cstddef>

inline constexpr char kFilterName[] = "Speckora";

// Two texts joined at compile time, terminated, with static storage.
template <size_t N, size_t M>
constexpr std::array<char, N + M - 1> joinedText(const char (&first)[N], const char (&rest)[M]) {
    std::array<char, N + M - 1> text{};
    for (size_t i = 0; i + 1 < N; ++i) text[i] = first[i];
    for (size_t i = 0; i < M; ++i) text[N - 1 + i] = rest[i];
    return text;
}

// The description line of a filter that passes every frame unchanged.
inline constexpr auto kDisabledDescription = joinedText(kFilterName, " - disabled");
