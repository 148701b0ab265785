/*
 * Stands in for the execution context that RuleEngine is instantiated with: a test fills the data
 * members, the engine calls the hooks, and the test then reads the findings and calls. Field
 * predicates and getters share one path: instancesOf turns references into field instances at a
 * state, and stateOf and stringOf look these up in faulty and values. beginRegel has to run before
 * addErgebnis, because a finding takes its path and kind from the last rule begun. A Spec made
 * with index context points into the context, which must therefore outlive it.
 */
#pragma once
// A small execution context for the rule engine: field values by name (and
// occurrence of a repeated group), formally faulty fields, the sections
// present, and a record of every call the engine makes.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "generated/rules/RuleEngine.h"
#include "runtime/execution/DateBuiltins.h"

namespace krv_test {

using dravelrules_51_0::KRVDate;
using dravelrules_51_0::KRVRationalNumber;
using dravelrules_51_0::KRVString;
using dravelrules_51_0::LOGIC_FALSE;
using dravelrules_51_0::LOGIC_TRUE;
using dravelrules_51_0::LOGIC_TRUE_EMPTY;
using dravelrules_51_0::LogicValue;
using olva_q71_2022::rules::FieldRef;
using olva_q71_2022::rules::IndexRange;
using olva_q71_2022::rules::RefList;
using olva_q71_2022::rules::TableRef;

struct FakeFinding {
  int kind;
  std::string path;
  std::string number;
  std::string field;
  std::vector<int> state;
  std::string message;
};

class FakeRuleContext {
 public:
  // Position 0 is not used by references: level n of a reference reads index n + 1.
  struct State {
    std::vector<int> indices;
  };
  // A reference with its levels copied out of the table. A level whose from is -1 takes its index
  // from the state; one whose to is above 1 is an interval.
  struct Reference {
    std::string name;
    bool relative;
    int firstIndex;
    std::vector<IndexRange> levels;
  };
  // A field instance: its name and the occurrence of its repeated level (0 for none).
  struct Identifier {
    std::string name;
    int occurrence;
  };

  // Counts through all index combinations between lower and upper, the last position fastest. With
  // lower {0,1}, upper {0,3} and occurrences {1,3} the states are {0,1} and {0,3}.
  class Spec {
   public:
    class Iterator {
     public:
      // The first state is the lower bounds, given without asking visits. With occurrences {2,3}
      // and a range of 1 to 3 the state for 1 is therefore still delivered, so a rule runs at
      // least once. The iterator keeps a pointer, so the Spec must outlive it.
      Iterator(const Spec& spec) : spec_(&spec), current_(spec.lower_) {}
      bool hasNext() const { return !done_; }
      State next() {
        if (done_) throw std::runtime_error("NoSuchElement");
        // The state is copied before advance changes current_ in place.
        State state{current_};
        advance();
        return state;
      }

     private:
      void advance() {
        // The test comes before the decrement, so the unsigned position ends at 0 without wrapping
        // round.
        for (std::size_t pos = current_.size(); pos-- > 0;) {
          while (current_[pos] < spec_->upper_[pos]) {
            ++current_[pos];
            if (spec_->visits(pos, current_[pos])) {
              // When an outer position moves on, the inner ones start again at their lower bounds,
              // again without asking visits: {1,2} is followed by {2,1}.
              for (std::size_t later = pos + 1; later < current_.size(); ++later) current_[later] = spec_->lower_[later];
              return;
            }
          }
        }
        done_ = true;
      }

      const Spec* spec_;
      std::vector<int> current_;
      bool done_ = false;
    };

    Spec(std::vector<int> lower, std::vector<int> upper, const std::set<int>* occurrences)
        : lower_(std::move(lower)), upper_(std::move(upper)), occurrences_(occurrences) {}

    // Entry i narrows position i + 1, and position 0 stays as it is. Zero means no restriction.
    // With a range of 1 to 5, a 3 leaves only 3, while a 6 returns false; positions narrowed
    // before that stay narrowed.
    bool restrictTo(std::span<const int> v) {
      for (std::size_t i = 0; i < v.size() && i + 1 < lower_.size(); ++i) {
        if (v[i] == 0) continue;
        if (v[i] < lower_[i + 1] || v[i] > upper_[i + 1]) return false;
        lower_[i + 1] = upper_[i + 1] = v[i];
      }
      return true;
    }
    Iterator iterator() const { return Iterator(*this); }
    State firstStateOrDefault() const { return State{lower_}; }

   private:
    // With an index context only the occurrences the data hold are visited.
    bool visits(std::size_t, int value) const { return occurrences_ == nullptr || occurrences_->count(value) != 0; }

    std::vector<int> lower_;
    std::vector<int> upper_;
    // Not owned; null means that every value in the range is visited.
    const std::set<int>* occurrences_;
  };

  // Data: "E3006001" = "100" for a single field, "E3300201#2" for occurrence 2.
  std::map<std::string, std::string> values;
  // Uses the same keys as values, "#" included, and wins over a value stored under the same key.
  std::set<std::string> faulty;
  std::set<std::string> sections;
  // Calls made, in order ("getNumber E3006001", "timing mvk_USt_30314(0)").
  std::vector<std::string> calls;
  std::vector<FakeFinding> findings;
  // A predicate over this field throws a runtime error.
  std::string failingField;

  static Reference referenceOf(const TableRef& ref) {
    const auto levels = ref.key().levels;
    return Reference{ref.field->name, ref.field->relative, ref.field->firstIndex, {levels.begin(), levels.end()}};
  }
  static std::vector<Reference> referencesOf(const RefList& list) {
    std::vector<Reference> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(referenceOf(list.at(i)));
    return out;
  }
  State makeState(std::span<const int> indices) { return State{{indices.begin(), indices.end()}}; }
  // Collects the occurrence numbers of all groups together: "E3300201#2" and a key ending in "#4"
  // give {2,4} for every position. The set is shared, so a second call also changes what a Spec
  // made earlier visits.
  Spec makeSpecWithIndexContext(std::span<const int> lower, std::span<const int> upper, int) {
    occurrences_.clear();
    for (const auto& [key, value] : values) {
      const auto hash = key.find('#');
      if (hash != std::string::npos) occurrences_.insert(std::stoi(key.substr(hash + 1)));
    }
    return Spec({lower.begin(), lower.end()}, {upper.begin(), upper.end()}, &occurrences_);
  }

  void beginRegel(const char* path, int kind) {
    path_ = path;
    kind_ = kind;
    calls.push_back(std::string("beginRegel ") + path);
  }
  void addErgebnis(const char* field, const State& state, const char* number, const std::string& message) {
    findings.push_back({kind_, path_, number, field, state.indices, message});
  }
  // Turns the exception into an ordinary finding of the current rule, so a test can look for it
  // like any other.
  void handleRegelException(const char* field, const State& state, const char* number, const std::runtime_error& e) {
    addErgebnis(field, state, number, std::string("Es trat ein Fehler beim Auswerten der Datenprüfung auf: ") + e.what());
  }

  // A faulty field is neither filled nor empty, so it makes both this predicate and allEmpty
  // false. An empty list gives true in both.
  LogicValue allFilled(const State& s, const RefList& refs) {
    for (const auto& i : instancesOf(s, refs, "allFilled"))
      if (stateOf(i) != 0) return LOGIC_FALSE;
    return LOGIC_TRUE;
  }
  LogicValue allEmpty(const State& s, const RefList& refs) {
    for (const auto& i : instancesOf(s, refs, "allEmpty"))
      if (stateOf(i) != 1) return LOGIC_FALSE;
    return LOGIC_TRUE_EMPTY;
  }
  LogicValue anyFilled(const State& s, const RefList& refs) {
    for (const auto& i : instancesOf(s, refs, "anyFilled"))
      if (stateOf(i) == 0) return LOGIC_TRUE;
    return LOGIC_FALSE;
  }
  // Results that rest on an empty field are LOGIC_TRUE_EMPTY instead of LOGIC_TRUE, here as in
  // allEmpty and partlyFilled.
  LogicValue anyEmpty(const State& s, const RefList& refs) {
    for (const auto& i : instancesOf(s, refs, "anyEmpty"))
      if (stateOf(i) == 1) return LOGIC_TRUE_EMPTY;
    return LOGIC_FALSE;
  }
  // Needs at least one filled and one empty instance; a faulty one supports neither side.
  LogicValue partlyFilled(const State& s, const RefList& refs) {
    bool filled = false;
    bool empty = false;
    for (const auto& i : instancesOf(s, refs, "partlyFilled")) {
      filled = filled || stateOf(i) == 0;
      empty = empty || stateOf(i) == 1;
    }
    return filled && empty ? LOGIC_TRUE_EMPTY : LOGIC_FALSE;
  }
  // Counts instances, not references: one interval reference with occurrences 1 and 2 filled is
  // enough.
  LogicValue moreThanOneFilled(const State& s, const RefList& refs) {
    int count = 0;
    for (const auto& i : instancesOf(s, refs, "moreThanOneFilled"))
      if (stateOf(i) == 0 && ++count == 2) return LOGIC_TRUE;
    return LOGIC_FALSE;
  }
  // Looks only at the name; position, state and reference have no influence on the answer.
  LogicValue existsSectionInState(const char* name, int, int, const State&, const TableRef&) {
    calls.push_back(std::string("existsSectionInState ") + name);
    return sections.count(name) ? LOGIC_TRUE : LOGIC_FALSE;
  }
  LogicValue sectionAbsent(const char* name, int, int, const State&, const TableRef&) {
    calls.push_back(std::string("sectionAbsent ") + name);
    return sections.count(name) ? LOGIC_FALSE : LOGIC_TRUE_EMPTY;
  }

  // The null predicate keeps instancesOf from adding a second entry to calls. front() has an
  // element because each reference yields at least one instance; for an interval it is the first
  // one held.
  KRVRationalNumber getNumber(const State& s, const TableRef& ref) {
    calls.push_back(std::string("getNumber ") + ref.field->name);
    return numberOf(instancesOf(s, {referenceOf(ref)}, nullptr).front());
  }
  KRVString getString(const State& s, const TableRef& ref) {
    calls.push_back(std::string("getString ") + ref.field->name);
    return stringOf(instancesOf(s, {referenceOf(ref)}, nullptr).front());
  }
  // One faulty instance makes the whole sum absent, whatever was added before it.
  KRVRationalNumber summe(const State& s, const RefList& refs) {
    calls.push_back("summe");
    KRVRationalNumber sum(0, false, false, false, false);
    for (const auto& i : instancesOf(s, refs, nullptr)) {
      if (stateOf(i) == 2) return KRVRationalNumber::absentNumber();
      sum = sum.add(numberOf(i));
    }
    return sum;
  }
  Identifier resolveIdentifier(const State& s, const TableRef& ref) {
    return instancesOf(s, {referenceOf(ref)}, nullptr).front();
  }
  // start counts from 0 and end is exclusive: "12345" with 0 and 2 gives "12". A text shorter than
  // end gives an empty text instead of a partial one, but keeps the flags of the value, so a field
  // that is too short is not reported as empty.
  KRVString getSubstring(const Identifier& id, int start, int end) {
    const KRVString value = stringOf(id);
    const std::string& text = value.getText();
    if (text.empty() || static_cast<int>(text.size()) < end) return KRVString("", value.isEmpty(), value.isAbsent());
    return KRVString(text.substr(start, end - start), value.isEmpty(), value.isAbsent());
  }
  // Anything but digits counts as 0, so "12" gives 12 and "1a" gives 0. The absent and empty flags
  // still come from the field.
  KRVRationalNumber getNumberFromSubstring(const Identifier& id, int start, int end) {
    const KRVString part = getSubstring(id, start, end);
    const std::string& t = part.getText();
    const bool digits = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    return KRVRationalNumber(dravelrules_51_0::RationalNumber(digits ? t : std::string("0")), part.isAbsent(),
                             part.isEmpty(), part.isEmpty(), false);
  }
  KRVDate today() { return KRVDate(boost::posix_time::ptime(todayDate), false, false); }
  KRVRationalNumber metaVZ() { return KRVRationalNumber("2022"); }
  KRVDate parseDate(const std::string& text, const std::string& pattern) {
    return dravelrules_51_0::parseDate(text, pattern, 2022);
  }
  // Date ranges as the form writes them: "dd.MM-dd.MM" in the year of the form.
  KRVDate getDateRangeStart(const Identifier& id) { return rangePart(id, true); }
  KRVDate getDateRangeEnd(const Identifier& id) { return rangePart(id, false); }

  LogicValue existsSection(const char* name, int, int) {
    calls.push_back(std::string("existsSection ") + name);
    return sections.count(name) ? LOGIC_TRUE : LOGIC_FALSE;
  }
  // Only position 2 looks at the data. It returns the highest occurrence number, not how many
  // there are: "#1" and "#4" give 4. The result is at least 1.
  int getSectionCount(int position) {
    calls.push_back("getSectionCount " + std::to_string(position));
    int highest = 1;
    if (position == 2) {
      for (const auto& [key, value] : values) {
        const auto hash = key.find('#');
        if (hash != std::string::npos) highest = std::max(highest, std::stoi(key.substr(hash + 1)));
      }
    }
    return highest;
  }
  bool tracing() const { return traced; }
  std::int64_t startRuleTimer() { return 0; }
  // The duration is left out of the entry, so the recorded calls are the same in every run.
  void logRuleDuration(const char* key, int index, std::int64_t) {
    calls.push_back(std::string("timing ") + key + "(" + std::to_string(index) + ")");
  }

  // A fixed day after the year of the form, so rules that compare with today do not depend on the
  // clock.
  boost::gregorian::date todayDate{2023, 3, 1};
  // Whether the run traces: only then the engine calls the timing hooks.
  bool traced = true;

 private:
  // The instances a reference names at the state: one per occurrence the data
  // hold when a level is an interval (one empty instance when none).
  std::vector<Identifier> instancesOf(const State& s, const RefList& refs, const char* predicate) {
    return instancesOf(s, referencesOf(refs), predicate);
  }
  std::vector<Identifier> instancesOf(const State& s, const std::vector<Reference>& refs, const char* predicate) {
    if (predicate != nullptr) calls.push_back(predicate);
    std::vector<Identifier> out;
    for (const Reference& ref : refs) {
      // Thrown after the predicate was recorded, so calls still shows which one failed.
      if (ref.name == failingField) throw std::runtime_error("Feld " + ref.name + " nicht lesbar");
      int from = 0;
      int to = 0;
      for (std::size_t level = 0; level < ref.levels.size(); ++level) {
        const IndexRange r = ref.levels[level];
        // A state {0,2} turns the first level into occurrence 2. If several levels are relative or
        // intervals, the last one decides. A range of 1 to 1 matches neither branch and leaves
        // from at 0, which means a single field without "#" in its key.
        if (r.from == -1) {
          from = to = s.indices.at(level + 1);
        } else if (r.to > 1) {
          from = r.from;
          to = r.to;
        }
      }
      if (from == 0) {
        out.push_back({ref.name, 0});
        continue;
      }
      bool any = false;
      for (int k = from; k <= to; ++k) {
        // Only empty occurrences are left out; faulty ones stay so that the predicates and summe
        // can see them. For 1 to 3 with "#1" and "#3" held, the result is two instances.
        if (stateOf({ref.name, k}) != 1) {
          out.push_back({ref.name, k});
          any = true;
        }
      }
      // Keeps the reference from vanishing: without this entry anyEmpty would miss the field and
      // the getters would have no first instance.
      if (!any) out.push_back({ref.name, from});
    }
    return out;
  }

  static std::string keyOf(const Identifier& id) {
    return id.occurrence == 0 ? id.name : id.name + "#" + std::to_string(id.occurrence);
  }
  // Gives 0 for filled, 1 for empty and 2 for faulty. Being filled depends on the key alone, so a
  // field stored with an empty text counts as filled.
  int stateOf(const Identifier& id) const {
    const std::string key = keyOf(id);
    if (faulty.count(key)) return 2;
    return values.count(key) ? 0 : 1;
  }
  KRVString stringOf(const Identifier& id) const {
    switch (stateOf(id)) {
      case 0:
        return KRVString(values.at(keyOf(id)), false, false);
      case 1:
        return KRVString::emptyString();
      default:
        return KRVString::absentString();
    }
  }
  KRVRationalNumber numberOf(const Identifier& id) const { return KRVRationalNumber(stringOf(id), nullptr); }
  // "01.01-30.06" gives 01.01 as start and 30.06 as end. Without a dash the whole text is the
  // start and the end is parsed from an empty text. Empty and faulty fields return early with
  // their flags and are not parsed.
  KRVDate rangePart(const Identifier& id, bool start) const {
    const KRVString value = stringOf(id);
    if (!value.hasValue()) return KRVDate(boost::posix_time::ptime(), value.isEmpty(), value.isAbsent());
    const std::string& text = value.getText();
    const auto dash = text.find('-');
    const std::string part = start ? text.substr(0, dash) : (dash == std::string::npos ? "" : text.substr(dash + 1));
    return dravelrules_51_0::parseDate(part, "dd.MM", 2022);
  }

  std::string path_;
  int kind_ = 0;
  std::set<int> occurrences_;
};

}  // namespace krv_test
