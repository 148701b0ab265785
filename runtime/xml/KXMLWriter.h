#pragma once

#include <memory>
#include <mutex>

#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/foundation/IXMLWriter.h"
#include "runtime/xml/KXMLWriterLayout.h"

namespace dravelrules_51_0 {

// Writes the values of one data set as a compact kXML payload: siblings in
// the order of the meta model, then by repetition index, inside the root
// element the meta model names; the attachments follow the root element.
class KXMLWriter : public IXMLWriter {
 public:
  // Throws std::invalid_argument unless the meta model is an A12 model
  // ("A12DV"). The model must outlive the writer and not change: its
  // containers and fields are read once, at the first write.
  explicit KXMLWriter(const IMetaDatenartVZApp& metaModel);

  // Refuses a non-empty zusatzDaten map, a non-empty vorsatz, identifiers the
  // meta model does not know as fields, identifiers without one index per
  // path level and repetition numbers that are not exactly 1 to n.
  std::string& write(std::string& out, const IDaten& daten, const std::map<std::string, std::string>* zusatzDaten,
                     const IRabeDaten* rabeDaten, const XMLWriterModus& parameter, ILogger* logger) const override;
  // Refuses what write refuses.
  std::string& append(std::string& out, const IDaten& daten, const std::map<std::string, std::string>* zusatzDaten,
                      const IRabeDaten* rabeDaten, const XMLWriterModus& parameter, ILogger* logger) const override;

 private:
  // Throws what the parameters alone make invalid.
  static void checkParameters(const std::map<std::string, std::string>* zusatzDaten, const XMLWriterModus& parameter);
  const KXMLWriterLayout& layout() const;

  const IMetaDatenartVZApp* metaModel_;
  mutable std::once_flag layoutRead_;
  mutable std::unique_ptr<const KXMLWriterLayout> layout_;
};

}  // namespace dravelrules_51_0
