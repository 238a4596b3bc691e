/*
 * Writes integers as label text by peeling off decimal digits, lowest first, and appending them in
 * reverse. Each public form clears the caller's string, then puts its sign, padding or separators
 * around the digits.
 */
#include "platform/ui/number_format.h"

#include <cstdio>

namespace {
// Appends the digits of a non-negative value; returns how many were written.
int AppendDigits(std::string& out, unsigned long long v) {
    char buffer[24];
    int n = 0;
    // The body runs before the test, so 0 still gives one digit.
    do {
        buffer[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int i = n - 1; i >= 0; --i) out.push_back(buffer[i]);
    return n;
}
// Negating in unsigned arithmetic keeps the smallest long long defined, where -value would
// overflow.
unsigned long long Magnitude(long long value) {
    return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}
int DigitCount(unsigned long long v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}
}  // namespace

void NumberFormat::Padded(std::string& out, long long value, int digits) {
    out.clear();
    if (value < 0) out.push_back('-');
    const unsigned long long m = Magnitude(value);
    // The minus sign is not counted: -42 at 6 digits gives "-000042".
    for (int i = DigitCount(m); i < digits; ++i) out.push_back('0');
    AppendDigits(out, m);
}

void NumberFormat::Thousands(std::string& out, long long value) {
    out.clear();
    if (value < 0) out.push_back('-');
    const unsigned long long m = Magnitude(value);
    char digits[24];
    int n = 0;
    unsigned long long v = m;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int i = n - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        // i is the number of digits still to come: 1234567 gets commas at i = 6 and i = 3.
        if (i > 0 && i % 3 == 0) out.push_back(',');
    }
}

void NumberFormat::MinutesSeconds(std::string& out, int totalSeconds) {
    if (totalSeconds < 0) totalSeconds = 0;
    out.clear();
    // Minutes are not split into hours, so 3725 seconds gives "62:05".
    const int minutes = totalSeconds / 60, seconds = totalSeconds % 60;
    if (minutes < 10) out.push_back('0');
    AppendDigits(out, static_cast<unsigned long long>(minutes));
    out.push_back(':');
    out.push_back(static_cast<char>('0' + seconds / 10));
    out.push_back(static_cast<char>('0' + seconds % 10));
}

void NumberFormat::Multiplier(std::string& out, int value) {
    out.clear();
    out.push_back('x');
    if (value < 0) out.push_back('-');
    AppendDigits(out, Magnitude(value));
}
