// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Cuts a failing sequence down while it still fails the same way: delta
// debugging leaves out chunks of half the length, a quarter and so on down to
// single items, and single items again until none can be left out, or the
// time is up.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

template <class T> class TShrinker {
public:
    // Replays a candidate: how many of its items it took to fail the same
    // way, or nothing when it did not.
    using TReplay = std::function<std::optional<std::size_t>(const std::vector<T> &)>;

    TShrinker(std::vector<T> items, TReplay replay)
        : Kept(std::move(items)), Replay(std::move(replay))
    {}

    std::vector<T> LeaveOut(std::chrono::steady_clock::time_point deadline)
    {
        std::size_t chunk = std::max<std::size_t>(Kept.size() / 2, 1);
        for (;;) {
            bool cut = false;
            for (std::size_t from = 0; from < Kept.size();) {
                if (std::chrono::steady_clock::now() > deadline)
                    return Kept;
                if (TryCut(Without(from, std::min(Kept.size(), from + chunk))))
                    cut = true;
                else
                    from += chunk;
            }
            if (chunk > 1)
                chunk /= 2;
            else if (!cut)
                return Kept;
        }
    }

private:
    // Keeps the candidate, as far as it took to fail, if it still fails.
    bool TryCut(std::vector<T> candidate)
    {
        const std::optional<std::size_t> length = Replay(candidate);
        if (!length)
            return false;
        candidate.resize(*length);
        Kept = std::move(candidate);
        return true;
    }

    std::vector<T> Without(std::size_t from, std::size_t to) const
    {
        std::vector<T> rest(Kept.begin(), Kept.begin() + std::ptrdiff_t(from));
        rest.insert(rest.end(), Kept.begin() + std::ptrdiff_t(to), Kept.end());
        return rest;
    }

    std::vector<T> Kept;
    TReplay Replay;
};
