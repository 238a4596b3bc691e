/*
 * Turns the argument list into an Options value, or into nothing plus an explanation. Parse walks
 * the arguments from left to right over the defaults set in the struct; a flag that takes a value
 * pulls the next argument through a local helper that moves the loop index on. Numbers go through
 * one strict parser and are range-checked in their own branch. The first bad flag or value ends
 * the parse, so the caller gets a complete set or none. A repeated flag overwrites the earlier
 * one.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "store/local_ranking_service.h"

namespace {
// Succeeds only when the whole text is one number that fits T: from_chars reports empty text and
// overflow through ec, and the end check refuses leftovers such as "12a". In that last case out
// has already been written, so use it only after a true result.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

// The defaults quoted in the text (0.9, 120, 540x960) repeat the initialisers in Options and must
// change with them; a new flag needs a line here besides its branch in Parse.
const char* Options::Usage() {
    return "usage: sidetrack [options]\n"
           "  --headless             no window, no audio; fixed 1/60 s frames as fast as possible\n"
           "  --autoplay             a built-in autopilot presses Play and steers\n"
           "  --skill S              autopilot skill from 0 (hopeless) to 1 (sharp); default 0.9\n"
           "  --seed N               seed of the game's random source (same seed and flags, same run)\n"
           "  --seconds S            game seconds to simulate, then exit\n"
           "  --runs K               exit after K runs have ended\n"
           "  --report PATH          write a JSON report at exit ('-' for standard output)\n"
           "  --screenshot PATH      render offscreen, write the last frame as a PNG, exit\n"
           "  --frames N             frames to run for --screenshot (default 120)\n"
           "  --shot-scene NAME      --screenshot shows that screen or popup (FrontUI, IngameUI, PauseUI,\n"
           "                         SaveMePopup, GameoverUI, PauseSettings (the settings over the\n"
           "                         paused run), MoreOptions (the settings' second page), or any\n"
           "                         other opened from the menu)\n"
           "  --pay-keys             the autopilot pays keys to continue after a crash when it has them\n"
           "  --keep-powerups        the autopilot never fires owned helmet boards or headstarts\n"
           "  --adverts always|never|sometimes\n"
           "                         whether the built-in advert service has adverts to show (default:\n"
           "                         never headless, always in a window)\n"
           "  --data-dir DIR         where preferences and the profile are kept\n"
           "  --assets DIR           the game's data folder (default: the one it was built with)\n"
           "  --record PATH          record the input of this session\n"
           "  --replay PATH          play back a recorded input\n"
           "  --sound-log PATH       headless: write the sounds the session played, one per line\n"
           "  --size WxH             window size (default 540x960, portrait)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --finish-frames        wait for the GPU to complete each drawn frame; the report then also\n"
           "                         gives completedFrameMicros (renderFrameMicros ends at the swap)\n"
           "  --ranking-reply KIND   what the ranking screen is answered: list (default), net-error,\n"
           "                         data-error, no-data or server-error\n"
           "  --safe-area L,T,R,B    pixels a notch, rounded corners or system bars cover at each edge\n"
           "                         (left, top, right, bottom), as a phone would report them\n"
#ifdef SIDETRACK_DEBUG_CHEATS
           "  --debug-free-coins     debug builds: releasing A grants the free-coin reward\n"
#endif
           "  --gles                 draw on an OpenGL ES 3.0 context, as phones do (or SIDETRACK_GLES=1)\n"
           "  --help                 this text\n";
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the argument after the flag and steps i past it, so the loop does not read it as
        // a flag. The reference a stays bound to the flag itself and still names it afterwards.
        // Whatever follows is taken, even with leading dashes: "--report --headless" stores
        // "--headless" as the report path.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--finish-frames") {
            o.finishFrames = true;
        } else if (a == "--pay-keys") {
            o.payKeys = true;
        } else if (a == "--keep-powerups") {
            o.keepPowerups = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--shot-scene") {
            if (!value(v)) return std::nullopt;
            // A screen or popup name: letters, digits and underscores only (it names a template file).
            const bool plain = !v.empty() && v.size() <= 64 && std::all_of(v.begin(), v.end(), [](char c) {
                // isalnum is undefined for negative values, which a plain char can hold for
                // non-ASCII bytes, hence the cast.
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            });
            // The comma operator sets error first, then yields the nullopt that is returned; the
            // branches below use the same form.
            if (!plain)
                return error = "bad --shot-scene value '" + v + "' (a screen or popup name such as FrontUI)",
                       std::nullopt;
            o.shotScene = v;
        } else if (a == "--adverts") {
            if (!value(v)) return std::nullopt;
            const std::optional<AdvertFill> fill = ParseAdvertFill(v);
            if (!fill)
                return error = "bad --adverts value '" + v + "' (always, never or sometimes)", std::nullopt;
            o.adverts = fill;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
#ifdef SIDETRACK_DEBUG_CHEATS
        } else if (a == "--debug-free-coins") {
            o.debugFreeCoins = true;
#endif
        } else if (a == "--seed") {
            uint32_t n = 0;
            // When the argument is missing, value() has already written error, so the bad-value
            // text is used only while error is empty. This relies on the caller passing in an
            // empty string. The unsigned type makes ParseNumber refuse "-1" and anything above
            // 4294967295.
            if (!value(v) || !ParseNumber(v, n))
                return error = error.empty() ? "bad --seed value '" + v + "'" : error, std::nullopt;
            o.seed = n;
        } else if (a == "--seconds") {
            double s = 0;
            // from_chars accepts "inf" and "nan", and NaN would slip past s <= 0 because
            // comparisons with it are false, so the isfinite test is needed.
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s <= 0)
                return error = error.empty() ? "bad --seconds value '" + v + "'" : error, std::nullopt;
            o.seconds = s;
        } else if (a == "--runs") {
            int k = 0;
            if (!value(v) || !ParseNumber(v, k) || k <= 0)
                return error = error.empty() ? "bad --runs value '" + v + "'" : error, std::nullopt;
            o.runs = k;
        } else if (a == "--frames") {
            int k = 0;
            if (!value(v) || !ParseNumber(v, k) || k <= 0)
                return error = error.empty() ? "bad --frames value '" + v + "'" : error, std::nullopt;
            o.frames = k;
        } else if (a == "--skill") {
            float s = 0;
            // Written as a negated range so that NaN, which fails both comparisons, is refused as
            // well.
            if (!value(v) || !ParseNumber(v, s) || !(s >= 0.0f && s <= 1.0f))
                return error = error.empty() ? "bad --skill value '" + v + "'" : error, std::nullopt;
            o.autopilotSkill = s;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t xPos = v.find('x');
            int w = 0, h = 0;
            // For "540x960" xPos is 3, giving "540" and "960". The npos test must come first: npos
            // + 1 wraps to 0, so a bare "960" would otherwise parse as both width and height. A
            // second x, as in "1x2x3", fails in ParseNumber.
            if (xPos == std::string::npos || !ParseNumber(v.substr(0, xPos), w) ||
                !ParseNumber(v.substr(xPos + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return error = "bad --size value '" + v + "' (expected WxH)", std::nullopt;
            o.width = w;
            o.height = h;
        } else if (a == "--report" || a == "--screenshot" || a == "--data-dir" || a == "--assets" ||
                   a == "--record" || a == "--replay" || a == "--sound-log") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return error = "empty value for " + a, std::nullopt;
            // The final else stands for --replay: a flag added to the condition above without its
            // own test here would land in replayPath.
            if (a == "--report")
                o.reportPath = v;
            else if (a == "--screenshot")
                o.screenshotPath = v;
            else if (a == "--data-dir")
                o.dataDir = v;
            else if (a == "--assets")
                o.assetsDir = v;
            else if (a == "--record")
                o.recordPath = v;
            else if (a == "--sound-log")
                o.soundLogPath = v;
            else
                o.replayPath = v;
        } else if (a == "--ranking-reply") {
            if (!value(v)) return std::nullopt;
            if (!LocalRankingService::ReplyNamed(v))
                return error = "bad --ranking-reply value '" + v +
                               "' (list, net-error, data-error, no-data or server-error)",
                       std::nullopt;
            o.rankingReply = v;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            int parsed[4] = {0, 0, 0, 0};
            size_t from = 0;
            bool ok = true;
            for (int k = 0; k < 4 && ok; ++k) {
                // The first three numbers end at a comma and the last at the end of the text, so a
                // fifth value stays in the last piece and fails to parse. For "0,48,0,34" the
                // pieces start at 0, 2, 5 and 7.
                const size_t comma = k < 3 ? v.find(',', from) : v.size();
                ok = comma != std::string::npos && ParseNumber(v.substr(from, comma - from), parsed[k]) &&
                     parsed[k] >= 0 && parsed[k] <= 4096;
                // After a missing comma this wraps to 0, but ok is then false and ends the loop.
                // After a trailing comma from equals the text's size, which substr allows, and the
                // empty piece fails to parse.
                from = comma + 1;
            }
            if (!ok)
                return error = "bad --safe-area value '" + v + "' (expected L,T,R,B pixels)", std::nullopt;
            std::copy(std::begin(parsed), std::end(parsed), std::begin(o.safeArea));
        } else {
            // Bare words end up here too, as does --debug-free-coins in a build without
            // SIDETRACK_DEBUG_CHEATS. main answers --help before it calls Parse.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Flags are not checked against each other: --headless with --fullscreen parses, and the
    // caller decides what that means.
    return o;
}
