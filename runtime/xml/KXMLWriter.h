#pragma once

#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/xml/IXMLWriter.h"
#include "runtime/xml/KXMLWriterLayout.h"

namespace dravelrules_51_0 {

// Writes the values of one data set as a compact kXML payload: siblings in
// the order of the meta model, then by repetition index, inside the root
// element the meta model names; the attachments follow the root element.
class KXMLWriter : public IXMLWriter {
 public:
  // Throws std::invalid_argument unless the meta model is an A12 model
  // ("A12DV"). Reads the model's containers and fields once; the model must
  // outlive the writer and not change.
  explicit KXMLWriter(const IMetaDatenartVZApp& metaModel);

  // Refuses a non-empty zusatzDaten map, a non-empty vorsatz, identifiers the
  // meta model does not know as fields, identifiers without one index per
  // path level and repetition numbers that are not exactly 1 to n.
  std::string& write(std::string& out, const IDaten& daten, const std::map<std::string, std::string>* zusatzDaten,
                     const IRabeDaten* rabeDaten, const XMLWriterModus& parameter, ILogger* logger) const override;

 private:
  static const IMetaDatenartVZApp& checkedA12(const IMetaDatenartVZApp& metaModel);

  const IMetaDatenartVZApp* metaModel_;
  const KXMLWriterLayout layout_;
};

}  // namespace dravelrules_51_0
