#!/usr/bin/env python3
"""The rule generator refuses faulty rule files with a message naming the fault."""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "rulegen.py")

GOOD_RULE = """\
rule USt_30142 30142 Fehler /USt2A/Umsaetze/Ums_Sum/USt_30142
  fields: S = E3006001; E3009201
  when: allFilled(S) and allEmpty(E3009201)
  at: E3006001
  msg: Die Summe wurde nicht übertragen.
"""
GOOD_ORDER = """\
sections USt2A UN FV
order Fehler USt2A
  USt_30142
order Alle USt2A = Fehler USt2A
"""
# The containers and fields the rules may name, as krv_formpaths writes them.
FORM = "".join(line + "\n" for line in [
    "C\t/USt2A\t1", "C\t/USt2A/Umsaetze\t1", "C\t/USt2A/Umsaetze/Ums_Sum\t1",
    "C\t/USt2A/Berech_USt\t1", "C\t/FV\t1", "C\t/FV/Einz\t99",
    "F\tE3006001\t/USt2A/Umsaetze/Ums_Sum/E3006001\t1",
    "F\tE3009201\t/USt2A/Berech_USt/E3009201\t1",
    "F\tE3009401\t/USt2A/Berech_USt/E3009401\t1",
    "F\tE3300204\t/FV/Einz/E3300204\t1",
])


def run(*texts, form=FORM):
    with tempfile.TemporaryDirectory() as tmp:
        form_path = os.path.join(tmp, "form.tsv")
        with open(form_path, "w", encoding="utf-8") as f:
            f.write(form)
        paths = []
        for i, text in enumerate(texts):
            path = os.path.join(tmp, f"part{i}.rules")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            paths.append(path)
        out = os.path.join(tmp, "out.cpp")
        done = subprocess.run([sys.executable, GENERATOR, "--out", out, "--form", form_path] + paths,
                              capture_output=True, text=True, encoding="utf-8")
        table = None
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                table = f.read()
        return done.returncode, done.stderr, table


def with_rule(**parts):
    """GOOD_RULE with some of its lines replaced (None drops the line)."""
    lines = []
    for line in GOOD_RULE.splitlines():
        key = line.strip().split(":")[0]
        if key in parts:
            if parts[key] is not None:
                lines.append(f"  {key}: {parts[key]}")
        else:
            lines.append(line)
    return "\n".join(lines) + "\n"


class RuleGeneratorTest(unittest.TestCase):
    def test_good_files_give_the_table(self):
        code, err, table = run(GOOD_RULE, GOOD_ORDER)
        self.assertEqual(code, 0, err)
        self.assertIn('{"USt_30142", "mvk_USt_30142", "30142", '
                      'RuleKind::Fehler, "/USt2A/Umsaetze/Ums_Sum/USt_30142",', table)
        self.assertIn("NodeKind::AllEmpty", table)
        self.assertIn('"Die Summe wurde nicht übertragen."', table)
        # References resolved for the store: the field's node (its table position) and one level per segment.
        self.assertIn('{"E3006001", true, -2, 0, 4, 0},', table)
        self.assertIn('{"E3009201", true, -2, 4, 3, 1},', table)

    def test_faults_are_refused(self):
        cases = [
            ("unknown built-in", (with_rule(when="allFiled(S)"), GOOD_ORDER), "unknown built-in 'allFiled'"),
            ("unbalanced", (with_rule(when="allFilled(S"), GOOD_ORDER), "expected"),
            ("trailing", (with_rule(when="allFilled(S))"), GOOD_ORDER), "unbalanced condition"),
            ("operator code", (with_rule(when='compareNumbers(getNumber(S), 6, "0")'), GOOD_ORDER),
             "compareNumbers has no operator code 6"),
            ("string code", (with_rule(when='compareString(getString(S), 0, "0")'), GOOD_ORDER),
             "compareString has no operator code 0"),
            ("operand type", (with_rule(when='compareNumbers(getString(S), 1, "0")'), GOOD_ORDER),
             "compares numbers, not strings"),
            ("value as condition", (with_rule(when="getNumber(S)"), GOOD_ORDER), "not a logic result"),
            ("unknown field", (with_rule(when="allFilled(X)"), GOOD_ORDER), "'X' is neither a group nor a field"),
            ("finding field", (with_rule(at="E3000601"), GOOD_ORDER), "finding field E3000601"),
            ("empty message", (with_rule(msg=""), GOOD_ORDER), "empty message"),
            ("missing part", (with_rule(when=None), GOOD_ORDER), "has no 'when'"),
            ("duplicate rule", (GOOD_RULE, GOOD_RULE, GOOD_ORDER), "duplicate rule 'USt_30142'"),
            ("unknown rule in a list", (GOOD_RULE, GOOD_ORDER + "order Hinweis UN\n  USt_99999\n"),
             "order names unknown rule 'USt_99999'"),
            ("rule twice in one kind", (GOOD_RULE, GOOD_ORDER.replace("Alle USt2A = Fehler USt2A",
                                                                      "Fehler UN\n  USt_30142")),
             "in two lists of one rule kind"),
            ("kind of list", (GOOD_RULE, GOOD_ORDER.replace("Fehler USt2A\n", "Hinweis USt2A\n")
                              .replace("= Fehler", "= Hinweis")), "in a list of another kind"),
            ("rule in no list", (GOOD_RULE, "order Fehler UN\n"), "is in no run list"),
            ("number", (GOOD_RULE.replace(" 30142 Fehler", " 30143 Fehler"), GOOD_ORDER),
             "reports number 30143"),
            ("path", (GOOD_RULE.replace("Ums_Sum/USt_30142", "Ums_Sum/USt_3014"), GOOD_ORDER),
             "does not end with the rule name"),
            ("bad index", (with_rule(fields="S = E3006001(-2, 1, x); E3009201"), GOOD_ORDER), "bad index"),
            ("index zero", (with_rule(fields="S = E3006001(-2, 1, 0..2); E3009201"), GOOD_ORDER),
             "neither -1 nor occurrences"),
            ("derived order with names", (GOOD_RULE, GOOD_ORDER + "  USt_30142\n"), "takes no names of its own"),
            ("unknown shape", (with_rule(fields=None, when=None).replace("  at:", "  use: nothing(S)\n  at:"),
                               GOOD_ORDER), "unknown shape"),
            # Names the form does not have, reported with file, line and name.
            ("field of the form",
             (with_rule(fields="S = E3006001; E3009292", when="allFilled(S) and allEmpty(E3009292)"), GOOD_ORDER),
             "part0.rules:2: rule USt_30142: unknown field 'E3009292'"),
            ("field on a further line", (with_rule(fields="S = E3006001;\n    E3009292",
                                                   when="allFilled(S) and allEmpty(E3009292)"), GOOD_ORDER),
             "part0.rules:3: rule USt_30142: unknown field 'E3009292'"),
            ("field of a list",
             ("list T = E3009201, E3009999\n" + with_rule(fields="S = E3006001; T", when="allFilled(S)"), GOOD_ORDER),
             "part0.rules:1: rule USt_30142: unknown field 'E3009999'"),
            ("section of the form", (with_rule(fields="S = E3006001; E3009201; /UN",
                                               when='allFilled(S) and existsSectionInState("UN", 1, -2, /UN)'),
                                     GOOD_ORDER), "unknown section '/UN'"),
            ("semantic section occurrence", (with_rule(fields="S = E3006001; E3009201; /FV",
                                                       when='existsSectionInState("FV", -4, -2, /FV)'),
                                             GOOD_ORDER), "takes an occurrence of 0 (any) or more"),
            ("section name and reference differ", (with_rule(fields="S = E3006001; E3009201; /FV",
                                                             when='existsSectionInState("USt2A", 1, -2, /FV)'),
                                                   GOOD_ORDER), 'section "USt2A" is no section of the form'),
            ("rule path", (GOOD_RULE.replace("Ums_Sum/USt_30142", "Ums_Summe/USt_30142"), GOOD_ORDER),
             "part0.rules:1: rule USt_30142: path /USt2A/Umsaetze/Ums_Summe/USt_30142 lies in no container"),
            ("placeholder field", (with_rule(msg="Feld $E3006002@-2@1@1@1@1$ fehlt."), GOOD_ORDER),
             "message placeholder names unknown field 'E3006002'"),
            ("placeholder of an index field", (with_rule(msg="Zeile $index(E3006002).Wert$."), GOOD_ORDER),
             "message placeholder names unknown field 'E3006002'"),
            ("placeholder indices", (with_rule(msg="Feld $E3006001@-2@1@1@1$ fehlt."), GOOD_ORDER),
             "needs 5 indices for /USt2A/Umsaetze/Ums_Sum/E3006001"),
            ("levels of the path", (with_rule(fields="S = E3006001(-2, 1, 1, 1); E3009201"), GOOD_ORDER),
             "index list of 'E3006001' has 3 levels, its path /USt2A/Umsaetze/Ums_Sum/E3006001 4"),
            ("occurrences of a group",
             (with_rule(fields="S = E3006001; E3009201; E3300204(-2, 1, 1..100, 1)"), GOOD_ORDER),
             "index 100 of 'E3300204' exceeds the 99 occurrences of /FV/Einz"),
            ("order of a section", (GOOD_RULE, GOOD_ORDER + "order Hinweis UN\n"), "order of unknown section 'UN'"),
            ("no sections", (GOOD_RULE, GOOD_ORDER.replace("sections USt2A UN FV\n", "")),
             "the rule files name no sections"),
            ("section not run", (GOOD_RULE, GOOD_ORDER.replace("sections USt2A UN FV", "sections FV")),
             "order of section 'USt2A', which 'sections' does not name"),
            ("sections twice", (GOOD_RULE, GOOD_ORDER + "sections FV\n"), "expected once: sections"),
            ("empty kind with lists", (GOOD_RULE, GOOD_ORDER + "empty 1\n"), "expected: empty NUMBER"),
            ("own iteration without -1", (GOOD_RULE.replace("  at:", "  iteration: own\n  at:"), GOOD_ORDER),
             "with its own iteration must iterate one level (-1)"),
        ]
        for label, texts, message in cases:
            with self.subTest(label):
                code, err, _ = run(*texts)
                self.assertNotEqual(code, 0)
                self.assertIn(message, err)
                self.assertIn("rulegen: error:", err)

    def test_placeholders_that_name_no_field_or_a_known_one_pass(self):
        message = ("$$ $#Usb$ $#1+2$ $#0$ $index(E3006001).Wert$ $E3006001@-2@1@1@1@1.Wert$ "
                   "$ E3006001@-2@1@e@1@1 $ $E3006001@-2@1@1@1@1->Zweit$")
        code, err, table = run(with_rule(msg=message), GOOD_ORDER)
        self.assertEqual(code, 0, err)

    def test_shape_and_some_of_expand_in_place(self):
        shape = ("shape negative(S, P)\n  fields: S = {S}; P = {P}\n"
                 '  when: allEmpty(S) and someOf(X, P, allFilled(X) and compareNumbers(getNumber(X), 2, "0"))\n')
        rule = GOOD_RULE.replace("  fields: S = E3006001; E3009201\n  when: allFilled(S) and allEmpty(E3009201)\n",
                                 "  use: negative(E3006001; E3009201, E3009401)\n")
        code, err, table = run(shape, rule, GOOD_ORDER)
        self.assertEqual(code, 0, err)
        self.assertEqual(table.count("NodeKind::Or"), 1)
        self.assertEqual(table.count("NodeKind::CompareNumbers"), 2)


if __name__ == "__main__":
    unittest.main()
