#pragma once

// How a fuzz input drives a whole validation of a payload: read with the
// form's kXML reader, formal check and rules through the form's validator,
// written back with the form's kXML writer. Shared by the fuzz target and the
// test that replays the corpus and the kept regression inputs.
//
// The first byte chooses the run: bits 0-1 the rule kind (0, 1, 3, 3),
// bit 2 edits of a sample return instead of a raw payload, bit 3 the faulty
// sample as the base of the edits, bit 4 a logger that wants every text.
// A raw payload is the rest of the input. Edits are lines on the sample's
// values, the field chosen by its number in the form's field table:
//   N[,i1,i2...]=value   sets the value (missing indices are 1)
//   *N,k=value           sets it in the occurrences 1..k of its last level
// Indices stay within 1..kMaxIndex, so groups go beyond the form's 99.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "generated/KRValidator_olva_q71_2022.h"
#include "generated/MetaTabellen_olva_q71_2022.h"
#include "generated/Meta_olva_q71_2022.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/foundation/IXMLReader.h"
#include "runtime/foundation/IXMLWriter.h"
#include "runtime/foundation/DravelRulesException.h"
#include "testkit/KxmlTargets.h"

namespace krv_fuzz {

using namespace dravelrules_51_0;

inline constexpr int kMaxIndex = 130;

// Wants every text, so that trace, debug and timing lines are built.
class TalkativeLogger : public LoggerImpl {
 public:
  int getTraceLevel() override { return 1; }
  bool isDebugEnabled() override { return true; }
  bool isTraceEnabled() override { return true; }
  bool isInfoEnabled() override { return true; }
  bool isWarningEnabled() override { return true; }
  bool isErrorEnabled() override { return true; }
};

inline const IXMLReader& formReader() {
  return *boost::any_cast<const IXMLReader*>(olva_q71_2022::Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLReader));
}

inline const IXMLWriter& formWriter() {
  return *boost::any_cast<const IXMLWriter*>(olva_q71_2022::Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLWriter));
}

inline const IMetaDataValidierung& formMetaValidierung() {
  return dynamic_cast<const olva_q71_2022::Meta_olva_q71_2022&>(*olva_q71_2022::Meta_olva_q71_2022::getInstance())
      .getMetaDataValidierung();
}

inline std::string samplePayload(const char* name) {
  std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  if (!in) throw std::logic_error(std::string("missing sample ") + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::string& basePayload(bool faulty) {
  static const std::string complete = samplePayload("USt2A_2022_vollstaendig.xml");
  static const std::string withErrors = samplePayload("USt2A_2022_formale_fehler.xml");
  return faulty ? withErrors : complete;
}

struct FieldSlot {
  std::string path;
  std::size_t levels;
};

inline const std::vector<FieldSlot>& fieldSlots() {
  static const std::vector<FieldSlot> slots = [] {
    std::vector<FieldSlot> out;
    const IMetaDataValidierung& meta = formMetaValidierung();
    for (const MetaFeldDefinition* f = olva_q71_2022::META_FELD_TABELLE[0]; f->pfadName != nullptr; ++f) {
      if (!meta.isFeld(f->pfadName)) continue;
      out.push_back({f->pfadName, meta.getMaxIndices(meta.getMetaFeld(f->pfadName)).size()});
    }
    return out;
  }();
  return slots;
}

inline int boundedNumber(std::string_view text) {
  long long n = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') n = std::min<long long>(n * 10 + (c - '0'), 1'000'000);
  }
  return static_cast<int>(n);
}

inline std::vector<std::string_view> splitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Later values of one identifier replace earlier ones.
class EditedDaten {
 public:
  void set(RtExternalIdentifier identifier, std::string value) {
    for (auto& entry : entries_) {
      if (entry.first == identifier) {
        entry.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(std::move(identifier), std::move(value));
  }
  void copyTo(IDaten& target) const {
    for (const auto& [identifier, value] : entries_) target.addWert(identifier, value);
  }

 private:
  std::vector<std::pair<RtExternalIdentifier, std::string>> entries_;
};

inline void applyEdit(std::string_view line, EditedDaten& edited) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || fieldSlots().empty()) return;
  const bool repeat = !line.empty() && line.front() == '*';
  const std::vector<std::string_view> numbers = splitOn(line.substr(repeat ? 1 : 0, equals - (repeat ? 1 : 0)), ',');
  const FieldSlot& slot = fieldSlots()[static_cast<std::size_t>(boundedNumber(numbers[0])) % fieldSlots().size()];
  const std::string value(line.substr(equals + 1));
  std::vector<int> indices(slot.levels, 1);
  if (repeat) {
    const int count = std::clamp(numbers.size() > 1 ? boundedNumber(numbers[1]) : 1, 1, kMaxIndex);
    for (int i = 1; i <= count && !indices.empty(); ++i) {
      indices.back() = i;
      edited.set(RtExternalIdentifier(slot.path, indices), value);
    }
    return;
  }
  for (std::size_t i = 0; i < indices.size() && i + 1 < numbers.size(); ++i) {
    indices[i] = std::clamp(boundedNumber(numbers[i + 1]), 1, kMaxIndex);
  }
  edited.set(RtExternalIdentifier(slot.path, indices), value);
}

// The sample's values with the edits, written as a payload; empty when the
// writer refuses the edited values (a gap in a group's occurrences).
inline std::string editedPayload(bool faulty, std::string_view edits) {
  krv_test::SteuerungsInformation control;
  krv_test::ListDaten sample;
  std::vector<XMLReadError> errors;
  formReader().read(basePayload(faulty), XMLReadTargets{&control, &sample, nullptr, nullptr, nullptr}, nullptr,
                    errors);
  EditedDaten edited;
  for (const auto& [identifier, value] : sample.entries()) edited.set(identifier, value);
  for (std::string_view line : splitOn(edits, '\n')) applyEdit(line, edited);
  DatenImpl daten;
  edited.copyTo(daten);
  std::string payload;
  try {
    formWriter().write(payload, daten, nullptr, nullptr, XMLWriterModus(), nullptr);
  } catch (const std::invalid_argument&) {
    return {};
  }
  return payload;
}

// What was written reads again without an error and writes the same text:
// no value is lost or changed on the way out.
inline void requireStableWriting(const std::string& written) {
  DatenImpl again;
  krv_test::SteuerungsInformation control;
  std::vector<XMLReadError> errors;
  formReader().read(written, XMLReadTargets{&control, &again, nullptr, nullptr, nullptr}, nullptr, errors);
  if (!errors.empty()) throw std::logic_error("written payload reads with errors: " + errors.front().text);
  std::string rewritten;
  formWriter().write(rewritten, again, nullptr, nullptr, XMLWriterModus(), nullptr);
  if (rewritten != written) throw std::logic_error("written payload changes when read and written again");
}

struct Outcome {
  bool read = false;  // false: the reader refused the payload or read it with errors
  int errors = 0;     // error findings of the formal check and the rules
  std::string written;  // empty when the writer refused the checked data
};

// One whole validation. Anything thrown here is a fault.
inline Outcome validate(const std::uint8_t* data, std::size_t size) {
  Outcome outcome;
  if (size == 0) return outcome;
  const std::uint8_t settings = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string payload = settings & 4 ? editedPayload(settings & 8, rest) : std::string(rest);
  if (payload.empty()) return outcome;

  DatenImpl daten;
  krv_test::SteuerungsInformation control;
  std::vector<XMLReadError> readErrors;
  try {
    formReader().read(payload, XMLReadTargets{&control, &daten, nullptr, nullptr, nullptr}, nullptr, readErrors);
  } catch (const XMLException&) {
    return outcome;
  }
  if (!readErrors.empty()) return outcome;  // the frame checks no data that read with errors
  outcome.read = true;

  static const int kinds[] = {0, 1, 3, 3};
  ValidierungsModus mode;
  mode.regelart = kinds[settings & 3];
  mode.referenzZeit = boost::posix_time::ptime(boost::gregorian::date(2023, 3, 1));
  TalkativeLogger talkative;
  LoggerImpl quiet;
  ILogger& logger = settings & 16 ? static_cast<ILogger&>(talkative) : quiet;
  static olva_q71_2022::KRValidator_olva_q71_2022 validator;  // one for all runs, as the frame keeps it
  ErgebnisFacade result;
  validator.checkAll(&daten, {}, &result, &mode, &logger);
  outcome.errors = result.getAnzahl();
  try {
    formWriter().write(outcome.written, daten, nullptr, nullptr, XMLWriterModus(), &logger);
  } catch (const std::invalid_argument&) {
    // The writer refuses fields the form does not know; the check has
    // reported them. Data that passed without an error are always written.
    if (outcome.errors == 0) throw;
    outcome.written.clear();
    return outcome;
  }
  requireStableWriting(outcome.written);
  return outcome;
}

}  // namespace krv_fuzz
