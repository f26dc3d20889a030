#pragma once
// What is dealing the damage being applied right now, for the run statistics: a text key such as
// "stats_source_burn" or "enemy_chaser". The code that damages a Health opens a Scope around its HPChange; the
// key must outlive the scope (a field of the component that deals the damage, or a literal).
//
//   corvid::DamageSource::Scope source(statsSource);
//   health->HPChange(-damageAmount);
#include <string_view>

namespace corvid {

class DamageSource {
public:
    /// Names the source for the damage dealt while it lives; scopes nest, the innermost wins.
    class Scope {
    public:
        explicit Scope(std::string_view key) : _previous(_current) { _current = key; }
        ~Scope() { _current = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string_view _previous;
    };

    /// The source of damage that the statistics leave out (the enemies that die as a survived battle ends).
    static constexpr std::string_view kNotCounted = "-";

    /// The innermost open source, or empty when none is open.
    static std::string_view current() { return _current; }

private:
    static inline std::string_view _current;
};

}  // namespace corvid
