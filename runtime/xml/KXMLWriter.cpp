/*
 * Checks the meta model and the call parameters, then hands each write to a short-lived
 * KXMLWriterInternal that produces the text. What the writes share is the layout derived from the
 * model, built on first use and read-only afterwards. Parameters are checked before the layout is
 * built or the target string touched.
 */
#include "runtime/xml/KXMLWriter.h"

#include <stdexcept>

#include "runtime/meta/MetaKeys.h"
#include "runtime/xml/KXMLWriterInternal.h"

namespace dravelrules_51_0 {

KXMLWriter::KXMLWriter(const IMetaDatenartVZApp& metaModel) : metaModel_(&metaModel) {
  // The pointer form of any_cast gives null for a missing value or another type, so both are
  // refused just like false.
  const bool* a12 = boost::any_cast<bool>(&metaModel.getWert(KEY_A12DV));
  if (a12 == nullptr || !*a12) {
    throw std::invalid_argument("The given IMetaDatenartVZApp must not correspond to an H model.");
  }
}

const KXMLWriterLayout& KXMLWriter::layout() const {
  // Concurrent first writes wait for one build. If it throws, the flag stays unset and the next
  // write tries again.
  std::call_once(layoutRead_, [this] { layout_ = std::make_unique<const KXMLWriterLayout>(*metaModel_); });
  return *layout_;
}

void KXMLWriter::checkParameters(const std::map<std::string, std::string>* zusatzDaten,
                                 const XMLWriterModus& parameter) {
  if (zusatzDaten != nullptr && !zusatzDaten->empty()) {
    throw std::invalid_argument("The parameter 'zusatzDaten' must be empty or null.");
  }
  if (!parameter.vorsatz.empty()) {
    throw std::invalid_argument("The parameter 'vorsatz' inside the parameter 'parameter' must be empty.");
  }
}

std::string& KXMLWriter::write(std::string& out, const IDaten& daten,
                               const std::map<std::string, std::string>* zusatzDaten, const IRabeDaten* rabeDaten,
                               const XMLWriterModus& parameter, ILogger*) const {
  checkParameters(zusatzDaten, parameter);
  KXMLWriterInternal(*metaModel_, layout()).write(out, daten, rabeDaten);
  return out;
}

std::string& KXMLWriter::append(std::string& out, const IDaten& daten,
                                const std::map<std::string, std::string>* zusatzDaten, const IRabeDaten* rabeDaten,
                                const XMLWriterModus& parameter, ILogger*) const {
  checkParameters(zusatzDaten, parameter);
  // Text already in out stays in front, and a failure while writing cuts out back to it.
  KXMLWriterInternal(*metaModel_, layout()).append(out, daten, rabeDaten);
  return out;
}

}  // namespace dravelrules_51_0
