/*
 * Converts between a count of 100 ns ticks from year 1 and calendar fields, and supplies the
 * current time. Reads of a date pass from ticks_ through CivilOf to CivilFromDays; FromCivil goes
 * the other way through DaysFromCivil, and Parse ends in FromCivil so that text meets the same
 * range checks. The two day helpers count from 1970, so kUnixEpochDays shifts between their origin
 * and that of the ticks. UtcNow and Now share the fixed clock that SetClockForTests sets.
 */
#include "profile/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/session_state.h"

namespace {
constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end, where it shifts no month's start.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 to February = 11. 1 January gives (153 * 10 + 2) / 5 = 306, the
    // days from March to December.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t y;
    unsigned m, d;
};
constexpr Civil CivilFromDays(int64_t z) {
    z += 719468;
    // Adjusting negative values first makes the truncating division round down, so doe stays
    // within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365: the era's last day, 146096, gives (146096 -
    // 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// m indexes the table, so it must be 1 to 12; FromCivil checks the month before it calls this.
unsigned DaysInMonth(int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays);
}

SessionStatic<std::optional<DateTime>> g_fixedUtc;
SessionStatic<int> g_fixedOffset = 0;
}  // namespace

DateTime DateTime::FromTicks(int64_t ticks) {
    return DateTime(std::clamp<int64_t>(ticks, 0, kMaxTicks));
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    if (static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month))) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
    return DateTime(days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond);
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks_).y);
}
int DateTime::Month() const {
    return static_cast<int>(CivilOf(ticks_).m);
}
int DateTime::Day() const {
    return static_cast<int>(CivilOf(ticks_).d);
}

int DateTime::DayOfYear() const {
    const Civil c = CivilOf(ticks_);
    return static_cast<int>(DaysFromCivil(c.y, c.m, c.d) - DaysFromCivil(c.y, 1, 1)) + 1;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double t = static_cast<double>(ticks_) + seconds * static_cast<double>(kTicksPerSecond);
    // The negated test also catches NaN, which would otherwise reach the integer cast.
    if (!(t > 0)) return DateTime(0);
    // As a double, kMaxTicks rounds up by one, so >= is needed to keep that value away from the
    // cast.
    if (t >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks);
    return DateTime(static_cast<int64_t>(t));
}

double DateTime::SecondsSince(DateTime other) const {
    return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(kTicksPerSecond);
}

std::string DateTime::ToString() const {
    const Civil c = CivilOf(ticks_);
    const int64_t secondOfDay = (ticks_ % kTicksPerDay) / kTicksPerSecond;
    char buffer[64];  // room for any value the fields can hold, so the text is never cut
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04lld %02lld:%02lld:%02lld", c.m, c.d,
                  static_cast<long long>(c.y), static_cast<long long>(secondOfDay / 3600),
                  static_cast<long long>(secondOfDay / 60 % 60), static_cast<long long>(secondOfDay % 60));
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Fields: month / day / year, blank, hour : minute : second.
    int fields[6] = {};
    const char separators[6] = {'/', '/', ' ', ':', ':', '\0'};
    const int maxDigits[6] = {2, 2, 4, 2, 2, 2};
    size_t pos = 0;
    for (int f = 0; f < 6; ++f) {
        int digits = 0;
        int value = 0;
        // The digit limit keeps value from overflowing and leaves a surplus digit to fail the
        // separator test: "123/" stops at 12 and finds '3' in place of '/'.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < maxDigits[f]) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        fields[f] = value;
        if (separators[f] != '\0') {
            if (pos >= text.size() || text[pos] != separators[f]) return std::nullopt;
            ++pos;
        }
    }
    if (pos != text.size()) return std::nullopt;
    return FromCivil(fields[2], fields[0], fields[1], fields[3], fields[4], fields[5]);
}

DateTime DateTime::UtcNow() {
    if (g_fixedUtc) return *g_fixedUtc;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10 +
                          kUnixEpochDays * kTicksPerDay;
    return FromTicks(ticks);
}

DateTime DateTime::Now() {
    if (g_fixedUtc) return g_fixedUtc->AddSeconds(g_fixedOffset);
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // UtcNow supplies the time with its fraction of a second; t serves only to find the local
    // offset, daylight saving included.
    return UtcNow().AddSeconds(static_cast<double>(local.tm_gmtoff));
}

// With nullopt both clocks read the system again, and the offset is then not used.
void DateTime::SetClockForTests(std::optional<DateTime> utc, int localOffsetSeconds) {
    g_fixedUtc = utc;
    g_fixedOffset = localOffsetSeconds;
}
