/*
 * Writes the trace of rule evaluation and its timings to the wrapped logger. Each write first asks
 * isTraceEnabled, even those that go out through logInfo, so no text is built when tracing is off.
 */
#include "runtime/foundation/ValidationLogger.h"

#include <chrono>

namespace dravelrules_51_0 {

std::int64_t ValidationLogger::steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ValidationLogger::logRegelNichtAusgewertet(const std::string& regelPfad, const std::string& grund) {
  if (!inner_->isTraceEnabled()) return;
  inner_->logInfo("Regel <" + regelPfad + "> wird nicht ausgewertet. " + grund);
}

void ValidationLogger::logRegelFeuert(std::string_view regelPfad, const IIdentifier& identifier, const IDaten& daten) {
  // Leaving here also saves the toText call on the data.
  if (!inner_->isTraceEnabled()) return;
  std::string text = "Regel '";
  text += regelPfad;
  inner_->logInfo(text + "' feuert fuer '" + daten.toText(identifier) + "'");
}

void ValidationLogger::logRegelWirdGeprueft(const std::string& regelText) {
  if (!inner_->isTraceEnabled()) return;
  inner_->logTrace("Regel '" + regelText + "' wird geprueft.");
}

// Returns 0 without reading the clock when tracing is off; the duration methods ask again and then
// ignore the value.
std::int64_t ValidationLogger::startTimer() { return inner_->isTraceEnabled() ? clock_() : 0; }

// Integer division drops the rest: 2999 nanoseconds read as "2 microsec".
std::string ValidationLogger::elapsedText(std::int64_t start) const {
  return std::to_string((clock_() - start) / 1000) + " microsec";
}

void ValidationLogger::logDuration(const std::string& text, std::int64_t start) {
  if (!inner_->isTraceEnabled()) return;
  inner_->logTrace(text + ": " + elapsedText(start));
}

void ValidationLogger::logRuleDuration(std::string_view key, int n, std::int64_t start) {
  if (!inner_->isTraceEnabled()) return;
  std::string text(key);
  // A count of 1 is left out: key "A" gives "A" for 1 and "A(3)" for 3.
  if (n != 1) text += "(" + std::to_string(n) + ")";
  inner_->logTrace(text + ": " + elapsedText(start));
}

}  // namespace dravelrules_51_0
