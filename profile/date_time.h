#pragma once
// A calendar date and time of day, counted in ticks of 100 ns from 1 January of year 1 (the tick count is
// what save files store for some values). The one clock service of the game's calendar logic: UtcNow and
// Now read the system clock unless a test has set them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 31 December 9999, 23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks are clamped into the range of representable dates.
    static DateTime FromTicks(int64_t ticks);
    // Nothing when a field is out of range (month 1-12, a day that the month has, year 1-9999, ...).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    static constexpr DateTime MinValue() { return DateTime(); }

    [[nodiscard]] int64_t ticks() const { return ticks_; }
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int DayOfYear() const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddDays(int days) const { return AddSeconds(days * 86400.0); }
    // Seconds from `other` to this.
    [[nodiscard]] double SecondsSince(DateTime other) const;

    // "MM/dd/yyyy HH:mm:ss" on a 24-hour clock; fractions of a second are dropped.
    [[nodiscard]] std::string ToString() const;
    // The form ToString writes (one- or two-digit month, day and time fields are accepted); nothing for
    // any other text.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

    [[nodiscard]] static DateTime UtcNow();
    [[nodiscard]] static DateTime Now();
    // Fixes the clock for tests: UtcNow returns `utc`, Now returns it moved by `localOffsetSeconds`.
    // Nothing restores the system clock.
    static void SetClockForTests(std::optional<DateTime> utc, int localOffsetSeconds = 0);

    auto operator<=>(const DateTime&) const = default;

  private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};
