/*
 * Registers the timing options of make on a CLI11 app, each writing into a MovieTiming that the
 * caller owns. That struct must outlive parsing, because the option callbacks capture it and two
 * options are bound to its fields. Each time option passes through a validator that refuses text
 * that is not a number from 0 to kLongestTimingSeconds. The ease name is checked before the
 * callback looks it up.
 */
#include "app/make_timing.h"

#include <CLI/CLI.hpp>

#include <string>

namespace vq::app {

namespace {

// The limit as whole seconds, for the messages and the option's hint, e.g. "0..3600".
const std::string kLongest = std::to_string(static_cast<int>(kLongestTimingSeconds));

/// A time in seconds from 0 to an hour; what it is called in the message.
CLI::Validator Seconds(const std::string& what) {
  // CLI11 accepts the text when the lambda returns an empty string; any other string is the error
  // shown. The second argument is the range printed in the help.
  return CLI::Validator(
      [what](const std::string& text) {
        double seconds = -1;
        // Text that does not parse fails before the range is tested; "1e9" parses but is over the
        // limit.
        const bool inRange = CLI::detail::lexical_cast(text, seconds) && seconds >= 0 &&
                             seconds <= kLongestTimingSeconds;
        return inRange ? std::string()
                       : what + " is 0 to " + kLongest + " seconds, not \"" + text + "\"";
      },
      "0.." + kLongest);
}

}  // namespace

void DefineTimingOptions(CLI::App& app, MovieTiming& timing) {
  // Duration goes through a function rather than a bound field, so an option left out keeps
  // durationSeconds empty rather than zero.
  app.add_option_function<double>(
         "--duration", [&timing](double seconds) { timing.durationSeconds = seconds; },
         "the effect, from its first frame to its last, stretched or compressed to SECONDS "
         "(default: its own length)")
      ->type_name("SECONDS")
      ->check(Seconds("a duration"));
  app.add_option_function<std::string>(
         "--ease", [&timing](const std::string& name) { timing.ease = *engine::EaseNamed(name); },
         "the effect's time curve: linear (default), in (slow start), out (slow end) or in-out")
      ->type_name("CURVE")
      ->check([](const std::string& name) {
        // CLI11 runs this check before the callback above, so the callback dereferences EaseNamed
        // only for a name it found.
        return engine::EaseNamed(name)
                   ? std::string()
                   : "unknown ease \"" + name + "\"; use linear, in, out or in-out";
      });
  app.add_option("--delay", timing.delaySeconds,
                 "the first frame shows SECONDS before the effect starts (default 0)")
      ->type_name("SECONDS")
      ->check(Seconds("a delay"));
  app.add_option("--hold", timing.holdSeconds,
                 "the last frame shows SECONDS longer, in the movie and every export, before "
                 "the loop restarts (default 0)")
      ->type_name("SECONDS")
      ->check(Seconds("a hold"));
}

}  // namespace vq::app
