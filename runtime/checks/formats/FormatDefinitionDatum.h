#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/foundation/GeneratedTableRecords.h"

namespace dravelrules_51_0 {

// The expected format in German letters for messages: "dd.MM.yyyy" and
// "d.M.yyyy" both become "TT.MM.JJJJ".
std::string toGermanPatternText(const std::string& displayPattern);

// A single date, possibly partially known (unknown parts written as zeros).
class FormatDefinitionDatum : public IFormatDefinition {
 public:
  explicit FormatDefinitionDatum(const FormatParameterDatum& record);

  int check(const FormalCheckContext& context, const IMetaDatenFuerFormate& meta) const override;
  const boost::any* getAttribut(const std::string& key) const override;
  std::string getDefaultValue(const IMetaDatenFuerFormate&, const DarstellungsOptionen&) const override { return ""; }
  int getFormatTyp() const override { return FORMAT_DATUM; }
  void convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung, bool toDisplay,
               const IDefdatenSteuernummer* steuernummerDefinition) const override;
  // By date; partially known dates order after the known dates of their period.
  int compare(const std::string& a, const std::string& b) const override;
  virtual const std::string& getDatumFormat() const { return muster_; }
  virtual std::string getFormatPlatzhalter() const { return "<dateFormat>"; }

  bool isTeilbekannt() const { return art_ != 0; }

 protected:
  FormatDefinitionDatum(const char* muster, bool zusatzPruefung, int art);
  // Catalogue text of the id with the format placeholder replaced by the
  // German text of the display pattern, reported under the key.
  int melde(int fehlerId, const std::string& key, const std::string& displayPattern, const FormalCheckContext& c) const;
  void setAttribute(const std::string& typName, const std::string& format, int laenge);
  // The pattern letters "T" and "J" written as "d" and "y".
  static std::string alsFormat(const std::string& pattern);
  // Before 1583-10-16.
  static bool vorGueltigemBereich(const boost::posix_time::ptime& t);

  std::string muster_;
  bool zusatzPruefung_;

 private:
  boost::any feldtyp_;
  boost::any format_;
  boost::any laenge_;
  int art_;
};

}  // namespace dravelrules_51_0
