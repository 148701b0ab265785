/*
 * Turns the textual form of a reference, or an existing identifier, into a FieldReference by
 * feeding a FieldReferenceBuilder. The text is cut from its end towards its start: template,
 * second name, then the "@"-separated name and index items. For example, "A@1@e->B#C@2" gives name
 * A, leading interval (1, 1), one open layer, second name B and a template parsed from "C@2".
 */
#include <boost/lexical_cast.hpp>

#include "runtime/data/FieldReference.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

FieldReference parseFieldReference(const std::string& text) {
  FieldReferenceBuilder builder;
  std::string rest = text;
  // The template goes first because its text may be a reference with "->" and "@" of its own,
  // which the later steps would otherwise take for parts of this one.
  if (const std::size_t hash = rest.find('#'); hash != std::string::npos) {
    builder.setSemanticIndexTemplate(SemanticIndexTemplate::parse(rest.substr(hash + 1)));
    rest.erase(hash);
  }
  if (const std::size_t arrow = rest.find("->"); arrow != std::string::npos) {
    builder.setSecondName(rest.substr(arrow + 2));
    rest.erase(arrow);
  }
  std::vector<std::string> pieces;
  RtStringUtil::split(RtStringUtil::trim(rest, " "), '@', pieces);
  builder.setName(pieces.front());
  // Without any "@" the builder's default leading interval (0, 0) and an empty layer spec remain.
  if (pieces.size() > 1) {
    const Interval leading = parseIndexItem(pieces[1]);
    builder.setFirstIndexRange(leading.getFrom(), leading.getTo());
  }
  for (std::size_t i = 2; i < pieces.size(); ++i) builder.addIndexRange(parseIndexItem(pieces[i]));
  return builder.build();
}

Interval parseIndexItem(const std::string& text) {
  // The fixed texts must be tested before the split, which would take the minus sign of "-2" for a
  // range separator.
  if (text == "e") return Interval(IndexConstants::kOpen, IndexConstants::kOpen);
  if (text == IndexConstants::kNoneText) return Interval(IndexConstants::kNone, IndexConstants::kNone);
  if (text == IndexConstants::kSemanticText) return Interval(IndexConstants::kSemantic, IndexConstants::kSemantic);
  if (text == IndexConstants::kMarkerText) return Interval(IndexConstants::kMarker, IndexConstants::kMarker);
  std::vector<std::string> pieces;
  RtStringUtil::split(text, '-', pieces);
  // A single number is both first and last piece, so "5" becomes (5, 5).
  return Interval(boost::lexical_cast<int>(pieces.front()), boost::lexical_cast<int>(pieces.back()));
}

// Each index becomes a one-value interval, and a name without a leading "/" makes the reference
// relative.
FieldReference fieldReferenceFromIdentifier(const RtInternalIdentifier& identifier) {
  FieldReferenceBuilder builder;
  builder.setName(identifier.getName())
      .setRelative(!RtStringUtil::startsWith(identifier.getName(), "/"))
      .setFirstIndex(identifier.getFirstIndex())
      .setSecondName(identifier.getSecondName())
      .setSemanticIndexTemplate(SemanticIndexTemplate::fromSpec(identifier.getSemanticIndexSpec()));
  for (const int index : identifier.getIndices()) builder.addIndex(index);
  return builder.build();
}

}  // namespace dravelrules_51_0
