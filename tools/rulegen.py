#!/usr/bin/env python3
"""Turns the rule files (generated/rules/*.rules) into the C++ rule table.

Usage: rulegen.py --out FILE.cpp --form FORM.tsv [--stats] RULEFILE...

FORM.tsv lists the form's containers ("C", path, maximum occurrences) and fields
("F", unique name, path, maximum occurrences), one per line, tab-separated.
Every field, section, rule path and message placeholder of the rule files must
name one of them, and given index lists must fit their paths.

File format (one item per unindented line, its parts on indented lines):

  # comment
  list NAME = REF, REF, ...          a named reference list for the rules of its file
  shape NAME(PARAM, ...)             rule body with {PARAM} placeholders
    fields: ... / when: ... / at: ...
  rule NAME NUMBER KIND PATH         KIND is Fehler or Hinweis
    use: SHAPE(ARG; ARG; ...)        body from a shape (optional)
    fields: GROUP; GROUP; ...        GROUP is "X = REF, ..." or "REF, ..."
    when: CONDITION                  fields and when may go on over further indented lines
    at: FIELD                        the finding field
    iteration: own                   hand-written method with its own iteration
    msg: TEXT                        the message, verbatim to the end of the line
  order REGELART SECTION             REGELART Fehler/Hinweis, SECTION Global or a section
    NAME NAME ...
  order Alle SECTION = PART + PART   PART is "REGELART SECTION" of an earlier order
  sections NAME NAME ...             the sections whose lists run after the Global list,
                                     in this order, each for its first occurrence
  empty NUMBER                       a rule kind (Regelart) that is accepted and runs no rule

A rule with "iteration: own" visits the occurrences of the one repeated group its
fields iterate (index -1), at most the group's maximum occurrences.

A REF is a field id, an element name or an absolute section path, optionally with
its index list: E3300201(-2, 1, 1, 1..99, 1). A CONDITION calls the built-ins by
name, joined by "and", "or" and "not" with parentheses; a text literal stands in
double quotes; someOf(X, GROUP, COND) stands for COND with X replaced by each
field of GROUP in turn, the alternatives joined by "or". Any error stops the build.
"""

import argparse
import re
import sys
from collections import Counter

KINDS = {"Fehler": 0, "Hinweis": 1}
REGELART = {"Fehler": 0, "Hinweis": 1, "Alle": 3}

NODE_KINDS = [
    "And", "Or", "Not", "AllFilled", "AllEmpty", "AnyFilled", "AnyEmpty",
    "PartlyFilled", "MoreThanOneFilled", "ExistsSectionInState", "SectionAbsent",
    "CompareNumbers", "CompareString", "CompareDates", "GetNumber", "GetString",
    "Summe", "NumberLiteral", "TextLiteral", "Multiply", "Subtract", "Today",
    "GetYear", "MetaVZ", "ResolveIdentifier", "GetSubstring",
    "GetNumberFromSubstring", "ParseDate", "GetDateRangeStart", "GetDateRangeEnd",
]

PREDICATES = {
    "allFilled": "AllFilled", "allEmpty": "AllEmpty", "anyFilled": "AnyFilled",
    "anyEmpty": "AnyEmpty", "partlyFilled": "PartlyFilled",
    "moreThanOneFilled": "MoreThanOneFilled",
}
SECTION_TESTS = {"existsSectionInState": "ExistsSectionInState", "sectionAbsent": "SectionAbsent"}
COMPARISONS = {
    "compareNumbers": ("CompareNumbers", "number", {0, 1, 2, 3, 4, 5, 8, 9, 10, 11}),
    "compareString": ("CompareString", "string", {1, 3}),
    "compareDates": ("CompareDates", "date", {0, 1, 2, 3, 4, 5}),
}

NAME_RE = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
REF_NAME_RE = re.compile(r"^(/[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*|[A-Za-z][A-Za-z0-9_]*)$")
NUMBERED_RULE_RE = re.compile(r"^USt_(?:(\d{4})_)?(\d+)(?:_(UN|FV))?$")


class RuleError(Exception):
    pass


class Where:
    def __init__(self, path, line):
        self.path, self.line = path, line

    def __str__(self):
        return f"{self.path}:{self.line}"


def fail(where, text):
    raise RuleError(f"{where}: {text}")


# ---------------------------------------------------------------- references

class Ref:
    __slots__ = ("name", "first", "levels", "where")

    def __init__(self, name, first=-2, levels=None):
        self.name, self.first, self.levels = name, first, levels  # levels None: default
        self.where = None  # the item that names it

    @property
    def relative(self):
        return not self.name.startswith("/")

    def key(self):
        return (self.name, self.first, tuple(self.levels) if self.levels is not None else None)


def split_top(text, sep):
    """Splits at sep outside parentheses."""
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return [p.strip() for p in parts]


def parse_index(where, text):
    m = re.fullmatch(r"(-?\d+)(?:\.\.(-?\d+))?", text.strip())
    if not m:
        fail(where, f"bad index '{text}'")
    lo = int(m.group(1))
    hi = int(m.group(2)) if m.group(2) is not None else lo
    if lo > hi:
        fail(where, f"empty index range '{text}'")
    return (lo, hi)


def parse_ref(where, text):
    m = re.fullmatch(r"([^()\s]+)\s*(?:\(([^()]*)\))?", text.strip())
    if not m or not REF_NAME_RE.match(m.group(1)):
        fail(where, f"bad field reference '{text}'")
    name = m.group(1)
    if m.group(2) is None:
        if name.startswith("/"):
            return Ref(name, -2, [(1, 1)] * name.count("/"))
        return Ref(name)
    items = [parse_index(where, t) for t in m.group(2).split(",")]
    first, levels = items[0], items[1:]
    if first[0] != first[1] or not (first[0] == -2 or first[0] >= 1):
        fail(where, f"the first index of '{text}' must be -2 or one occurrence")
    if not levels:
        fail(where, f"index list of '{text}' has no levels")
    for lo, hi in levels:
        if not ((lo == hi == -1) or lo >= 1) or hi > 0x7FFF:
            fail(where, f"index list of '{text}' holds a level that is neither -1 nor occurrences")
    if name.startswith("/") and len(levels) != name.count("/"):
        fail(where, f"index list of '{text}' does not match its path")
    return Ref(name, first[0], levels)


# ---------------------------------------------------------------- conditions

TOKEN_RE = re.compile(r'\s*(?:("[^"]*")|(-?\d+)|(/?[A-Za-z][A-Za-z0-9_]*(?:/[A-Za-z0-9_]+)*)|(.))')


def tokenize(where, text):
    tokens, pos = [], 0
    while pos < len(text):
        m = TOKEN_RE.match(text, pos)
        if m.end() == pos:
            break
        pos = m.end()
        if m.group(1) is not None:
            tokens.append(("str", m.group(1)[1:-1]))
        elif m.group(2) is not None:
            tokens.append(("int", int(m.group(2))))
        elif m.group(3) is not None:
            tokens.append(("id", m.group(3)))
        elif m.group(4) is not None:
            if m.group(4) not in "(),":
                fail(where, f"unexpected character '{m.group(4)}' in condition")
            tokens.append(("op", m.group(4)))
    return tokens


class Expr:
    """A parsed node: kind, type it yields, and its operands."""

    def __init__(self, kind, type_, children=(), refs=(), code=0, a=0, b=0, text=None):
        self.kind, self.type, self.children = kind, type_, list(children)
        self.refs, self.code, self.a, self.b, self.text = list(refs), code, a, b, text


class ConditionParser:
    def __init__(self, where, text, resolve_items):
        self.where, self.tokens, self.pos = where, tokenize(where, text), 0
        self.resolve_items = resolve_items  # list of names -> list of Ref

    def peek(self):
        return self.tokens[self.pos] if self.pos < len(self.tokens) else (None, None)

    def take(self, kind=None, value=None):
        tok = self.peek()
        if tok[0] is None or (kind and tok[0] != kind) or (value is not None and tok[1] != value):
            want = value if value is not None else kind
            fail(self.where, f"expected {want} in condition, found {tok[1]!r}")
        self.pos += 1
        return tok

    def parse(self):
        node = self.parse_or()
        if self.peek()[0] is not None:
            fail(self.where, f"unbalanced condition: unexpected {self.peek()[1]!r}")
        return node

    def parse_or(self):
        items = [self.parse_and()]
        while self.peek() == ("id", "or"):
            self.pos += 1
            items.append(self.parse_and())
        return items[0] if len(items) == 1 else Expr("Or", "logic", items)

    def parse_and(self):
        items = [self.parse_unary()]
        while self.peek() == ("id", "and"):
            self.pos += 1
            items.append(self.parse_unary())
        return items[0] if len(items) == 1 else Expr("And", "logic", items)

    def parse_unary(self):
        tok = self.peek()
        if tok == ("id", "not"):
            self.pos += 1
            return Expr("Not", "logic", [self.parse_unary()])
        if tok == ("op", "("):
            self.pos += 1
            node = self.parse_or()
            self.take("op", ")")
            return node
        node = self.parse_value()
        if node.type != "logic":
            fail(self.where, f"{node.kind} yields a {node.type}, not a logic result")
        return node

    def args(self):
        """Raw argument token lists of a call, split at top-level commas."""
        self.take("op", "(")
        args, cur, depth = [], [], 0
        while True:
            tok = self.take()
            if tok == ("op", "("):
                depth += 1
            elif tok == ("op", ")"):
                if depth == 0:
                    if cur or args:
                        args.append(cur)
                    return args
                depth -= 1
            elif tok == ("op", ",") and depth == 0:
                args.append(cur)
                cur = []
                continue
            cur.append(tok)

    def sub(self, tokens, want):
        parser = ConditionParser(self.where, "", self.resolve_items)
        parser.tokens = tokens
        node = parser.parse_value(want)
        if parser.peek()[0] is not None:
            fail(self.where, f"unexpected {parser.peek()[1]!r} in an argument")
        return node

    def ref_items(self, name, args):
        names = []
        for arg in args:
            if len(arg) != 1 or arg[0][0] != "id":
                fail(self.where, f"{name} takes field references")
            names.append(arg[0][1])
        return self.resolve_items(names)

    def single_ref(self, name, arg):
        refs = self.ref_items(name, [arg])
        if len(refs) != 1:
            fail(self.where, f"{name} takes one field reference, '{arg[0][1]}' names {len(refs)}")
        return refs

    def int_arg(self, name, arg):
        if len(arg) != 1 or arg[0][0] != "int":
            fail(self.where, f"{name} expects an integer argument")
        return arg[0][1]

    def str_arg(self, name, arg):
        if len(arg) != 1 or arg[0][0] != "str":
            fail(self.where, f"{name} expects a text literal")
        return arg[0][1]

    def arity(self, name, args, n):
        if len(args) != n:
            fail(self.where, f"{name} takes {n} arguments, got {len(args)}")

    def parse_value(self, want=None):
        tok = self.take()
        if tok[0] == "str":
            if want == "number":
                if not re.fullmatch(r"-?\d+(?:[.,]\d+)?", tok[1]):
                    fail(self.where, f"bad number literal \"{tok[1]}\"")
                return Expr("NumberLiteral", "number", text=tok[1])
            return Expr("TextLiteral", "string", text=tok[1])
        if tok[0] != "id":
            fail(self.where, f"unexpected {tok[1]!r} in condition")
        name = tok[1]
        if self.peek() != ("op", "("):
            if want == "id":  # a bare reference where an identifier is expected
                return Expr("ResolveIdentifier", "id", refs=self.single_ref("resolveIdentifier", [tok]))
            fail(self.where, f"'{name}' is not a call")
        args = self.args()
        if name in PREDICATES:
            if not args:
                fail(self.where, f"{name} without references")
            return Expr(PREDICATES[name], "logic", refs=self.ref_items(name, args))
        if name in SECTION_TESTS:
            self.arity(name, args, 4)
            refs = self.single_ref(name, args[3])
            if refs[0].relative:
                fail(self.where, f"{name} needs an absolute section reference")
            occurrence = self.int_arg(name, args[1])
            if occurrence < 0:
                fail(self.where, f"{name} takes an occurrence of 0 (any) or more")
            return Expr(SECTION_TESTS[name], "logic", refs=refs, text=self.str_arg(name, args[0]),
                        a=occurrence, b=self.int_arg(name, args[2]))
        if name in COMPARISONS:
            kind, operand, codes = COMPARISONS[name]
            self.arity(name, args, 3)
            code = self.int_arg(name, args[1])
            if code not in codes:
                fail(self.where, f"{name} has no operator code {code}")
            left = self.sub(args[0], operand)
            right = self.sub(args[2], operand)
            if kind == "CompareString" and right.kind != "TextLiteral":
                fail(self.where, "compareString takes a text literal on the right")
            for side in (left, right):
                if side.type != operand:
                    fail(self.where, f"{name} compares {operand}s, not {side.type}s")
            return Expr(kind, "logic", [left, right], code=code)
        if name in ("getNumber", "getString", "resolveIdentifier"):
            self.arity(name, args, 1)
            kind, type_ = {"getNumber": ("GetNumber", "number"), "getString": ("GetString", "string"),
                           "resolveIdentifier": ("ResolveIdentifier", "id")}[name]
            return Expr(kind, type_, refs=self.single_ref(name, args[0]))
        if name == "summe":
            return Expr("Summe", "number", refs=self.ref_items(name, args))
        if name in ("multiply", "subtract"):
            self.arity(name, args, 2)
            children = [self.sub(a, "number") for a in args]
            if any(c.type != "number" for c in children):
                fail(self.where, f"{name} takes numbers")
            return Expr(name.capitalize(), "number", children)
        if name in ("today", "metaVZ"):
            self.arity(name, args, 0)
            return Expr("Today", "date") if name == "today" else Expr("MetaVZ", "number")
        if name == "getYear":
            self.arity(name, args, 1)
            child = self.sub(args[0], "date")
            if child.type != "date":
                fail(self.where, "getYear takes a date")
            return Expr("GetYear", "number", [child])
        if name in ("getSubstring", "getNumberFromSubstring"):
            self.arity(name, args, 3)
            child = self.sub(args[0], "id")
            if child.type != "id":
                fail(self.where, f"{name} takes an identifier")
            start, end = self.int_arg(name, args[1]), self.int_arg(name, args[2])
            if not 0 <= start <= end:
                fail(self.where, f"{name} with bad positions {start}, {end}")
            kind, type_ = ("GetSubstring", "string") if name == "getSubstring" else ("GetNumberFromSubstring", "number")
            return Expr(kind, type_, [child], a=start, b=end)
        if name == "parseDate":
            self.arity(name, args, 2)
            return Expr("ParseDate", "date", [Expr("TextLiteral", "string", text=self.str_arg(name, a)) for a in args])
        if name in ("getDateRangeStart", "getDateRangeEnd"):
            self.arity(name, args, 1)
            child = self.sub(args[0], "id")
            if child.type != "id":
                fail(self.where, f"{name} takes an identifier")
            return Expr("GetDateRangeStart" if name.endswith("Start") else "GetDateRangeEnd", "date", [child])
        fail(self.where, f"unknown built-in '{name}'")


# ---------------------------------------------------------------- rule files

class Rule:
    def __init__(self, where, name, number, kind, path):
        self.where, self.name, self.number, self.kind, self.path = where, name, number, kind, path
        self.parts = {}
        self.refs = []      # unique references in build order
        self.groups = {}    # group name -> list of Ref
        self.condition = None
        self.own_iteration = False


class Model:
    def __init__(self):
        self.texts = {}    # path -> lines of the file
        self.lists = {}    # name -> (where, [text refs])
        self.shapes = {}   # name -> (where, params, {key: text})
        self.rules = {}
        self.rule_order = []
        self.orders = {}   # (regelart, section) -> (where, [names])
        self.order_seq = []
        self.derived_orders = set()
        self.sections = None  # (where, [names])
        self.empty_regelarten = []


RULE_KEYS = ("use", "fields", "when", "at", "iteration", "msg")
SHAPE_KEYS = ("fields", "when", "at")


def parse_files(paths):
    model = Model()
    for path in paths:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        model.texts[path] = lines
        current = None  # (kind, object)
        for number, raw in enumerate(lines, 1):
            where = Where(path, number)
            if raw.endswith("\r"):
                fail(where, "carriage return in rule file")
            if not raw.strip() or raw.lstrip().startswith("#"):
                continue
            if raw[0] in " \t":
                if current is None:
                    fail(where, "indented line outside an item")
                add_part(model, current, where, raw.lstrip())
                continue
            current = open_item(model, where, raw)
    return model


def open_item(model, where, line):
    word, _, rest = line.partition(" ")
    if word == "list":
        m = re.fullmatch(r"([A-Za-z][A-Za-z0-9_]*)\s*=\s*(.*)", rest)
        if not m:
            fail(where, "expected: list NAME = REF, ...")
        key = (where.path, m.group(1))
        if key in model.lists:
            fail(where, f"duplicate list '{m.group(1)}'")
        items = [t for t in split_top(m.group(2), ",") if t]
        model.lists[key] = (where, items)
        return ("list", key)
    if word == "shape":
        m = re.fullmatch(r"([A-Za-z][A-Za-z0-9_]*)\(([^()]*)\)", rest.strip())
        if not m:
            fail(where, "expected: shape NAME(PARAM, ...)")
        if m.group(1) in model.shapes:
            fail(where, f"duplicate shape '{m.group(1)}'")
        params = [p.strip() for p in m.group(2).split(",") if p.strip()]
        model.shapes[m.group(1)] = (where, params, {})
        return ("shape", m.group(1))
    if word == "rule":
        fields = rest.split()
        if len(fields) != 4:
            fail(where, "expected: rule NAME NUMBER KIND PATH")
        name, number, kind, path = fields
        if name in model.rules:
            fail(where, f"duplicate rule '{name}' (first at {model.rules[name].where})")
        rule = Rule(where, name, number, kind, path)
        model.rules[name] = rule
        model.rule_order.append(name)
        return ("rule", rule)
    if word == "sections":
        names = rest.split()
        if model.sections is not None or not names or len(set(names)) != len(names) or "Global" in names:
            fail(where, "expected once: sections NAME NAME ... (each once, not Global)")
        model.sections = (where, names)
        return ("sections", None)
    if word == "empty":
        if not re.fullmatch(r"\d+", rest.strip()) or int(rest) in REGELART.values():
            fail(where, "expected: empty NUMBER (a rule kind without run lists)")
        model.empty_regelarten.append(int(rest))
        return ("empty", None)
    if word == "order":
        m = re.fullmatch(r"(\w+)\s+(\w+)(?:\s*=\s*(.*))?", rest.strip())
        if not m or m.group(1) not in REGELART:
            fail(where, "expected: order Fehler|Hinweis|Alle SECTION")
        key = (REGELART[m.group(1)], m.group(2))
        if key in model.orders:
            fail(where, f"duplicate order {m.group(1)} {m.group(2)}")
        names = []
        if m.group(3):
            model.derived_orders.add(key)
            for part in m.group(3).split("+"):
                pm = re.fullmatch(r"(\w+)\s+(\w+)", part.strip())
                if not pm or pm.group(1) not in REGELART or (REGELART[pm.group(1)], pm.group(2)) not in model.orders:
                    fail(where, f"'{part.strip()}' is no earlier order")
                names.extend(model.orders[(REGELART[pm.group(1)], pm.group(2))][1])
        model.orders[key] = (where, names)
        model.order_seq.append(key)
        return ("order", key)
    fail(where, f"unknown item '{word}'")


def add_part(model, current, where, text):
    kind, obj = current
    if kind in ("sections", "empty"):
        fail(where, f"'{kind}' takes no indented lines")
    if kind == "list":
        model.lists[obj][1].extend(t for t in split_top(text, ",") if t)
        return
    if kind == "order":
        if obj in model.derived_orders:
            fail(where, "an order made of other orders takes no names of its own")
        model.orders[obj][1].extend(text.split())
        return
    key, sep, value = text.partition(":")
    if not sep or not re.fullmatch(r"[a-z]+", key):
        parts = model.shapes[obj][2] if kind == "shape" else obj.parts
        last = next(reversed(parts), None)
        if last not in ("fields", "when"):
            fail(where, f"expected KEY: VALUE, found '{text}'")
        parts[last] = (parts[last][0], parts[last][1] + " " + text.strip())
        return
    value = value[1:] if value.startswith(" ") else value
    if kind == "shape":
        parts = model.shapes[obj][2]
        if key not in SHAPE_KEYS:
            fail(where, f"unknown shape part '{key}'")
    else:
        parts = obj.parts
        if key not in RULE_KEYS:
            fail(where, f"unknown rule part '{key}'")
    if key in parts:
        fail(where, f"part '{key}' given twice")
    if key != "msg":
        value = value.strip()
    parts[key] = (where, value)


# ---------------------------------------------------------------- resolving

def expand_shape(model, rule):
    if "use" not in rule.parts:
        return
    where, text = rule.parts["use"]
    m = re.fullmatch(r"([A-Za-z][A-Za-z0-9_]*)\((.*)\)", text)
    if not m or m.group(1) not in model.shapes:
        fail(where, f"unknown shape in '{text}'")
    _, params, body = model.shapes[m.group(1)]
    args = [a.strip() for a in m.group(2).split(";")]
    if len(args) != len(params):
        fail(where, f"shape {m.group(1)} takes {len(params)} arguments, got {len(args)}")
    for key, (_, template) in body.items():
        if key in rule.parts:
            fail(rule.parts[key][0], f"part '{key}' is given by the shape already")
        value = template
        for param, arg in zip(params, args):
            value = value.replace("{" + param + "}", arg)
        if "{" in value:
            fail(where, f"shape {m.group(1)} leaves a placeholder in '{value}'")
        rule.parts[key] = (where, value)


def resolve_rule(model, rule):
    w = rule.where
    if not NAME_RE.match(rule.name):
        fail(w, f"bad rule name '{rule.name}'")
    if rule.kind not in KINDS:
        fail(w, f"kind of {rule.name} must be Fehler or Hinweis, not '{rule.kind}'")
    if not re.fullmatch(r"\d+", rule.number):
        fail(w, f"bad rule number '{rule.number}'")
    numbered = NUMBERED_RULE_RE.match(rule.name)
    if numbered and numbered.group(2) != rule.number:
        fail(w, f"rule {rule.name} reports number {rule.number}")
    if not rule.path.startswith("/") or rule.path.rsplit("/", 1)[-1] != rule.name:
        fail(w, f"path {rule.path} does not end with the rule name")
    expand_shape(model, rule)
    for key in ("fields", "when", "at", "msg"):
        if key not in rule.parts:
            fail(w, f"rule {rule.name} has no '{key}'")
    if "iteration" in rule.parts:
        if rule.parts["iteration"][1] != "own":
            fail(rule.parts["iteration"][0], "iteration can only be 'own'")
        rule.own_iteration = True
    if not rule.parts["msg"][1].strip():
        fail(rule.parts["msg"][0], f"rule {rule.name} has an empty message")

    lists = {name: value for (path, name), value in model.lists.items() if path == rule.where.path}
    by_key = {}

    def add_ref(where, text):
        ref = parse_ref(where, text)
        ref.where = where
        if ref.key() not in by_key:
            by_key[ref.key()] = ref
            rule.refs.append(ref)
        return by_key[ref.key()]

    fwhere, ftext = rule.parts["fields"]
    for group in split_top(ftext, ";"):
        if not group:
            fail(fwhere, "empty field group")
        gname, eq, items = group.partition("=")
        if not eq:
            gname, items = None, group
        gname = gname.strip() if gname else None
        refs = []
        for item in split_top(items, ","):
            if item in lists:
                refs.extend(add_ref(lists[item][0], t) for t in lists[item][1])
            else:
                refs.append(add_ref(fwhere, item))
        if gname:
            if gname in rule.groups or gname in lists:
                fail(fwhere, f"group name '{gname}' used twice")
            rule.groups[gname] = refs

    def resolve_items(names):
        out = []
        for name in names:
            if name in rule.groups:
                out.extend(rule.groups[name])
                continue
            if name in lists:
                for t in lists[name][1]:
                    key = parse_ref(fwhere, t).key()
                    if key not in by_key:
                        fail(rule.parts["when"][0], f"list {name} is not among the fields of {rule.name}")
                    out.append(by_key[key])
                continue
            found = [r for r in rule.refs if r.name == name]
            if not found:
                fail(rule.parts["when"][0], f"'{name}' is neither a group nor a field of {rule.name}")
            if len(found) > 1:
                fail(rule.parts["when"][0], f"'{name}' names several references of {rule.name}; use a group")
            out.append(found[0])
        return out

    cwhere, ctext = rule.parts["when"]
    ctext = expand_some_of(cwhere, ctext, rule)
    rule.condition = ConditionParser(cwhere, ctext, resolve_items).parse()
    at = rule.parts["at"][1]
    if not any(r.name == at for r in rule.refs):
        fail(rule.parts["at"][0], f"finding field {at} of {rule.name} is not among its fields")
    rule.finding = at


def expand_some_of(where, text, rule):
    """someOf(X, P, COND): COND for each field X of group P in turn, joined by "or"."""
    while True:
        start = text.find("someOf(")
        if start < 0:
            return text
        depth, end = 0, None
        for i in range(start + len("someOf"), len(text)):
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            if depth == 0:
                end = i
                break
        if end is None:
            fail(where, "unbalanced someOf")
        args = split_top(text[start + len("someOf("):end], ",")
        if len(args) < 3 or args[1] not in rule.groups:
            fail(where, "expected someOf(X, GROUP, CONDITION)")
        var, group, body = args[0], args[1], ", ".join(args[2:])
        names = [r.name for r in rule.groups[group]]
        terms = ["(" + re.sub(r"\b%s\b" % re.escape(var), n, body) + ")" for n in names]
        text = text[:start] + "(" + " or ".join(terms) + ")" + text[end + 1:]


def resolve(model):
    for name in model.rule_order:
        resolve_rule(model, model.rules[name])
    for (_, name), (where, items) in model.lists.items():
        for item in items:
            parse_ref(where, item)
    for key in model.order_seq:
        where, names = model.orders[key]
        seen = set()
        for n in names:
            if n not in model.rules:
                fail(where, f"order names unknown rule '{n}'")
            if n in seen:
                fail(where, f"rule {n} twice in one list")
            seen.add(n)
            kind = KINDS[model.rules[n].kind]
            if key[0] != 3 and kind != key[0]:
                fail(where, f"rule {n} of kind {model.rules[n].kind} in a list of another kind")
    for regelart in set(k[0] for k in model.order_seq):
        lists = [k for k in model.order_seq if k[0] == regelart]
        seen = {}
        for key in lists:
            for n in model.orders[key][1]:
                if n in seen:
                    fail(model.orders[key][0], f"rule {n} in two lists of one rule kind ({seen[n]} and {key[1]})")
                seen[n] = key[1]
    listed = set(n for k in model.order_seq for n in model.orders[k][1])
    for name in model.rule_order:
        if name not in listed:
            fail(model.rules[name].where, f"rule {name} is in no run list")
    if model.sections is None:
        raise RuleError("the rule files name no sections (sections NAME ...)")
    for key in model.order_seq:
        if key[1] != "Global" and key[1] not in model.sections[1]:
            fail(model.orders[key][0], f"order of section '{key[1]}', which 'sections' does not name")


# ---------------------------------------------------------------- the form

class Form:
    """The containers and fields of the form, as krv_formpaths lists them, in
    table order. Nodes are numbered as the runtime's store layout numbers
    them: a field by the table position of the first field of its unique
    name, a container by the number of fields plus its table position."""

    def __init__(self, path):
        self.containers = {}  # path -> maximum occurrences
        self.fields = {}      # unique name -> (path, maximum occurrences)
        self.nodes = {}       # unique name or container path -> node
        container_order = []
        field_count = 0
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                cells = line.rstrip("\n").split("\t")
                if cells[0] == "C" and len(cells) == 3:
                    self.containers[cells[1]] = int(cells[2])
                    container_order.append(cells[1])
                elif cells[0] == "F" and len(cells) == 4:
                    self.fields[cells[1]] = (cells[2], int(cells[3]))
                    self.nodes.setdefault(cells[1], field_count)
                    field_count += 1
                else:
                    raise RuleError(f"{path}:{number}: bad line in the form's table")
        for position, container in enumerate(container_order):
            self.nodes.setdefault(container, field_count + position)

    def path_of(self, name):
        """Path of a field name or section path, None when the form has neither."""
        if name.startswith("/"):
            return name if name in self.containers else None
        field = self.fields.get(name)
        return field[0] if field else None

    def limit(self, prefix):
        """Maximum occurrences of the container or field at that path."""
        if prefix in self.containers:
            return self.containers[prefix]
        return next(m for p, m in self.fields.values() if p == prefix)


def locate(model, where, name):
    """The line of the item starting at where that names name (the item's first line if none does)."""
    lines = model.texts.get(where.path, [])
    token = re.compile(r"(?<![A-Za-z0-9_/])%s(?![A-Za-z0-9_])" % re.escape(name))
    for number in range(where.line, len(lines) + 1):
        line = lines[number - 1]
        if number > where.line and line[:1] not in (" ", "\t"):
            break
        if token.search(line):
            return Where(where.path, number)
    return where


def check_ref(model, form, rule, ref):
    where = locate(model, ref.where or rule.where, ref.name)
    path = form.path_of(ref.name)
    if path is None:
        what = "section" if ref.name.startswith("/") else "field"
        fail(where, f"rule {rule.name}: unknown {what} '{ref.name}'")
    if ref.levels is None:
        return
    segments = path.strip("/").split("/")
    if len(ref.levels) != len(segments):
        fail(where, f"rule {rule.name}: index list of '{ref.name}' has {len(ref.levels)} levels, "
                    f"its path {path} {len(segments)}")
    for i, (_, hi) in enumerate(ref.levels):
        prefix = "/" + "/".join(segments[:i + 1])
        if hi > form.limit(prefix):
            fail(where, f"rule {rule.name}: index {hi} of '{ref.name}' exceeds the {form.limit(prefix)} "
                        f"occurrences of {prefix}")


def section_tests(expr):
    if expr.kind in SECTION_TESTS.values():
        yield expr
    for child in expr.children:
        yield from section_tests(child)


def check_message(model, form, rule):
    """Field references among the placeholders: a known field with one index more than its path has segments."""
    mwhere, message = rule.parts["msg"]
    for token in (t.strip(" ") for t in message.split("$")[1::2]):
        if not token or token.startswith("#"):
            continue  # "$$" and the index forms name no field
        index_field = token.startswith("index(")
        reference = token[len("index("):].split(")")[0] if index_field else token.removesuffix(".Wert")
        name, *indices = re.split(r"->|#", reference)[0].split("@")
        path = form.path_of(name) if not name.startswith("/") else None
        if path is None:
            fail(locate(model, mwhere, name), f"rule {rule.name}: message placeholder names unknown field '{name}'")
        if not index_field and len(indices) != path.count("/") + 1:
            fail(mwhere, f"rule {rule.name}: placeholder ${token}$ needs {path.count('/') + 1} indices for {path}")


def check_against_form(model, form):
    """Every name of the rule files must be a container or field of the form."""
    for name in model.rule_order:
        rule = model.rules[name]
        container = rule.path.rsplit("/", 1)[0]
        if container not in form.containers:
            fail(rule.where, f"rule {rule.name}: path {rule.path} lies in no container of the form")
        for ref in rule.refs:
            check_ref(model, form, rule, ref)
        for test in section_tests(rule.condition):
            if "/" + test.text not in form.containers or test.refs[0].name != "/" + test.text:
                fail(locate(model, rule.parts["when"][0], test.text),
                     f"rule {rule.name}: section \"{test.text}\" is no section of the form or not the one referenced")
        check_message(model, form, rule)
    for regelart, section in model.order_seq:
        if section != "Global" and "/" + section not in form.containers:
            fail(model.orders[(regelart, section)][0], f"order of unknown section '{section}'")


# ---------------------------------------------------------------- output

def c_string(text):
    out = []
    for ch in text:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ord(ch) < 0x20:
            out.append("\\%03o" % ord(ch))
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def segments(path):
    return path.count("/")


def own_iteration(form, rule):
    """(level, limit) of a rule with its own iteration: the one level its
    references iterate (-1) and the maximum occurrences of the group there."""
    iterated = set()
    for ref in rule.refs:
        for position, level in enumerate(ref.levels or []):
            if level == (-1, -1):
                iterated.add((position, "/".join(form.path_of(ref.name).split("/")[:position + 2])))
    if len(iterated) != 1:
        fail(rule.parts["iteration"][0], f"rule {rule.name} with its own iteration must iterate one level (-1)")
    position, group = iterated.pop()
    return position, form.limit(group)


def emit(model, form):
    levels, refs, ref_lists, nodes, entries = [], [], [], [], []
    stats = Counter()

    def ref_index(rule_base, rule, ref):
        return rule_base + rule.refs.index(ref)

    for name in model.rule_order:
        rule = model.rules[name]
        base = len(refs)
        for ref in rule.refs:
            given = ref.levels if ref.levels is not None else [(1, 1)] * segments(form.path_of(ref.name))
            refs.append((ref, len(levels), len(given)))
            levels.extend(given)

        def place(expr, slot):
            stats[expr.kind] += 1
            list_begin = len(ref_lists)
            ref_lists.extend(ref_index(base, rule, r) for r in expr.refs)
            first = len(nodes)
            nodes.extend([None] * len(expr.children))
            nodes[slot] = (expr, first, list_begin)
            for i, child in enumerate(expr.children):
                place(child, first + i)

        root = len(nodes)
        nodes.append(None)
        place(rule.condition, root)
        entries.append((rule, base, root))

    for limit, what in ((len(levels), "levels"), (len(refs), "references"), (len(ref_lists), "reference uses"),
                        (len(nodes), "nodes")):
        if limit > 0xFFFF:
            raise RuleError(f"too many {what} for the table's 16-bit indices")

    out = ["// Generated by tools/rulegen.py from generated/rules/*.rules. Do not edit.",
           '#include "generated/rules/RuleTable.h"', "", "#include <array>", "",
           "namespace olva_q71_2022::rules {", "namespace {", ""]
    if levels:
        out.append("constexpr IndexRange kLevels[] = {")
        out.extend(f"    {{{lo}, {hi}}}," for lo, hi in levels)
        out.append("};")
    else:
        out.append("constexpr std::array<IndexRange, 0> kLevels{};")
    out.append("constexpr FieldRef kRefs[] = {")
    for ref, begin, count in refs:
        out.append(f"    {{{c_string(ref.name)}, {'true' if ref.relative else 'false'}, {ref.first}, {begin}, {count}, "
                   f"{form.nodes[ref.name]}}},")
    out.append("};")
    out.append("constexpr std::uint16_t kRefLists[] = {")
    for i in range(0, len(ref_lists), 16):
        out.append("    " + ", ".join(str(x) for x in ref_lists[i:i + 16]) + ",")
    out.append("};")
    out.append("constexpr Node kNodes[] = {")
    for expr, first, list_begin in nodes:
        text = c_string(expr.text) if expr.text is not None else "nullptr"
        out.append(f"    {{NodeKind::{expr.kind}, {expr.code}, {len(expr.children)}, {first}, {list_begin}, "
                   f"{len(expr.refs)}, {expr.a}, {expr.b}, {text}}},")
    out.append("};")
    out.append("constexpr RuleEntry kRules[] = {")
    for rule, base, root in entries:
        level, limit = own_iteration(form, rule) if rule.own_iteration else (0, 0)
        out.append(f"    {{{c_string(rule.name)}, {c_string('mvk_' + rule.name)}, {c_string(rule.number)}, "
                   f"RuleKind::{rule.kind}, {c_string(rule.path)},")
        out.append(f"     {c_string(rule.finding)}, {segments(form.path_of(rule.finding))}, {base}, {len(rule.refs)}, {root}, "
                   f"{'true' if rule.own_iteration else 'false'}, {level}, {limit},")
        out.append(f"     {c_string(rule.parts['msg'][1])}}},")
    out.append("};")
    index = {n: i for i, n in enumerate(model.rule_order)}
    list_names = []
    for regelart, section in model.order_seq:
        cname = f"kRun_{regelart}_{section}"
        names = model.orders[(regelart, section)][1]
        if names:
            out.append(f"constexpr std::uint16_t {cname}[] = {{")
            for i in range(0, len(names), 12):
                out.append("    " + ", ".join(str(index[n]) for n in names[i:i + 12]) + ",")
            out.append("};")
        else:
            out.append(f"constexpr std::array<std::uint16_t, 0> {cname}{{}};")
        list_names.append((regelart, section, cname))
    steps = rule_steps(form, levels, refs, ref_lists, nodes, entries)
    test_masks, step_slots, slot_masks = [], [], []
    out += emit_steps("kRuleSteps", range(len(entries)), steps, test_masks, step_slots, slot_masks)
    for regelart, section, cname in list_names:
        out += emit_steps(f"kSteps_{regelart}_{section}", (index[n] for n in model.orders[(regelart, section)][1]),
                          steps, test_masks, step_slots, slot_masks)
    out.append("constexpr RunList kRunLists[] = {")
    for regelart, section, cname in list_names:
        sec = "nullptr" if section == "Global" else c_string(section)
        out.append(f"    {{{regelart}, {sec}, {cname}, kSteps_{regelart}_{section}}},")
    out.append("};")
    for name, ctype, values, per_line, text in (
            ("kStepTestMasks", "std::uint64_t", test_masks, 4, lambda x: f"0x{x:016x}u"),
            ("kStepSlots", "std::int16_t", step_slots, 16, str),
            ("kStepSlotMasks", "std::uint64_t", slot_masks, 4, lambda x: f"0x{x:016x}u")):
        if len(values) > 0xFFFF:
            raise RuleError(f"too many entries of {name} for the table's 16-bit indices")
        if values:
            out.append(f"constexpr {ctype} {name}[] = {{")
            for i in range(0, len(values), per_line):
                out.append("    " + ", ".join(text(x) for x in values[i:i + per_line]) + ",")
            out.append("};")
        else:
            out.append(f"constexpr std::array<{ctype}, 0> {name}{{}};")
    out.append("constexpr const char* kSections[] = {" + ", ".join(c_string(n) for n in model.sections[1]) + "};")
    if model.empty_regelarten:
        out.append("constexpr int kEmptyRegelarten[] = {" + ", ".join(str(n) for n in model.empty_regelarten) + "};")
    else:
        out.append("constexpr std::array<int, 0> kEmptyRegelarten{};")
    out += ["", "}  // namespace", "",
            "const RuleTable& ruleTable() {",
            "  static constexpr RuleTable kTable{kRules, kRunLists, kNodes, kRefs, kRefLists, kLevels, kSections,",
            "                                    kEmptyRegelarten, kRuleSteps, kStepTestMasks, kStepSlots,",
            f"                                    {max((first + len(masks) for first, masks in (test_words(s) for s in steps)), default=0)},",
            "                                    kStepSlotMasks};",
            "  return kTable;", "}", "", "}  // namespace olva_q71_2022::rules", ""]
    slotted = fixed_slots(form, levels, refs)

    def node_slots(at):
        """The fixed slots of the references of the node at that position,
        or None when it has none or one of them has none."""
        expr, _, list_begin = nodes[at]
        given = [slotted[p] for p in ref_lists[list_begin:list_begin + len(expr.refs)]]
        return given if given and None not in given else None

    return "\n".join(out), stats, emit_conditions(nodes, entries, steps, node_slots)


# Presence predicates: the condition shape most rules have is some of them
# joined by And, which the engine evaluates by one loop over the rule's step.
PRESENCE = ("AllFilled", "AllEmpty", "AnyFilled", "AnyEmpty", "PartlyFilled", "MoreThanOneFilled")
MAX_PRESENCE = 4  # kinds of RuleStep::presenceKinds, 4 bits each
MAX_PRESENCE_SLOTS = 15  # references of a predicate, RuleStep::slotCounts 4 bits each
# Fixed instances get slots in reference order up to this many (StoreSlotCache::kSlots).
FIXED_SLOT_LIMIT = 256
NO_REST = 0xFFFF
MAX_STEP_LEVELS = 8  # kMaxStepLevels: the finding field's segments
NO_VALUE_FAILS = ("AllFilled", "AnyFilled", "PartlyFilled", "MoreThanOneFilled")


class Step:
    """What a run of one rule reads: see RuleStep in RuleTable.h."""

    def __init__(self, rule, root):
        self.rule, self.root = rule, root
        self.predicate_root = False
        self.presence_node, self.presence = 0, []  # first node and kinds of the leading predicates
        self.rest = None  # (first node, kind of the root) of the written-out rest, None for none
        self.rest_index = NO_REST
        self.compare = None  # (left operand's node, code, right is a sum) of a rest that is one such comparison
        self.levels = 0  # segments of the finding field's path
        self.test_kind, self.test_nodes = None, []
        self.slots = []  # by presence predicate: its references' slots, or None when one has none
        self.compare_slots = None  # of the comparison's operands when each has them (compare_slots)


def fixed_slots(form, levels, refs):
    """By reference position, the slot of the one fixed instance it names (no
    level open or over several occurrences; equal keys share one), or None:
    the slots RefPlans hands out."""
    slots, of = {}, []
    for ref, begin, count in refs:
        given = levels[begin:begin + count]
        fixed = ref.first != -1 and count <= 8 and all(lo == hi and lo != -1 for lo, hi in given)
        key = (form.nodes[ref.name], ref.first, tuple(lo for lo, _ in given))
        if fixed and key not in slots and len(slots) < FIXED_SLOT_LIMIT:
            slots[key] = len(slots)
        of.append(slots.get(key) if fixed else None)
    return of


def rule_steps(form, levels, refs, ref_lists, nodes, entries):
    slotted = fixed_slots(form, levels, refs)
    steps, rests = [], 0
    for rule, _, root in entries:
        step = Step(rule, root)
        step.levels = segments(form.path_of(rule.finding))
        expr, first, _ = nodes[root]
        if expr.kind in PRESENCE:
            step.predicate_root, step.presence_node, step.presence = True, root, [expr.kind]
        elif expr.kind == "And":
            step.presence_node = first
            while (len(step.presence) < min(MAX_PRESENCE, len(expr.children)) and
                   nodes[first + len(step.presence)][0].kind in PRESENCE):
                step.presence.append(nodes[first + len(step.presence)][0].kind)
            if len(step.presence) < len(expr.children):
                step.rest = (first + len(step.presence), "And")
            if len(step.presence) == len(expr.children) - 1:
                step.compare = shared_compare(nodes, first + len(step.presence))
                if step.compare is not None:
                    step.rest = None
        else:
            step.rest = (root, expr.kind)
        for n in range(len(step.presence)):
            _, _, list_begin = nodes[step.presence_node + n]
            positions = ref_lists[list_begin:list_begin + len(nodes[step.presence_node + n][0].refs)]
            given = [slotted[p] for p in positions]
            step.slots.append(given if None not in given and len(given) <= MAX_PRESENCE_SLOTS else None)
        # The first test (RefPlans::FirstTest): a presence predicate over slotted
        # instances that fails without values, after emptiness tests over such.
        for at in ([root] if expr.kind != "And" else range(first, first + len(expr.children))):
            test, _, list_begin = nodes[at]
            positions = ref_lists[list_begin:list_begin + len(test.refs)]
            if not positions or any(slotted[p] is None for p in positions):
                break
            if test.kind in NO_VALUE_FAILS:
                step.test_kind, step.test_nodes = test.kind, [form.nodes[refs[p][0].name] for p in positions]
                break
            if test.kind not in ("AllEmpty", "AnyEmpty"):
                break
        if step.compare is not None:
            step.compare_slots = compare_slots(slotted, ref_lists, nodes, step.compare)
        if step.rest is not None:
            step.rest_index, rests = rests, rests + 1
        steps.append(step)
    return steps


def compare_slots(slotted, ref_lists, nodes, compare):
    """The slots of a shared comparison's operands when each reference of them
    has one: the left one's, then the right one's, or for a sum their count
    and theirs; None else."""
    left, _, sums = compare
    sum_expr, _, sum_begin = nodes[left + 1]
    operands = ref_lists[sum_begin:sum_begin + len(sum_expr.refs)] if sums else [ref_lists[nodes[left + 1][2]]]
    given = [slotted[ref_lists[nodes[left][2]]]] + [slotted[p] for p in operands]
    if None in given or len(given) < 2:
        return None
    return [given[0], len(operands)] + given[1:] if sums else given


def shared_compare(nodes, at):
    """(left operand's node, code, right is a sum) of a comparison of a field's
    number with another's or with a sum, which the engine evaluates itself;
    None for any other node."""
    expr, first, _ = nodes[at]
    if expr.kind != "CompareNumbers" or nodes[first][0].kind != "GetNumber":
        return None
    right = nodes[first + 1][0].kind
    return (first, expr.code, right == "Summe") if right in ("GetNumber", "Summe") else None


def test_words(step):
    """The first test's nodes as bits of 64-bit words: the first word, and
    the masks of it and the words after it up to the last that holds one."""
    if not step.test_nodes:
        return 0, []
    first, last = min(step.test_nodes) // 64, max(step.test_nodes) // 64
    masks = [0] * (last - first + 1)
    for node in step.test_nodes:
        masks[node // 64 - first] |= 1 << node % 64
    return first, masks


def slot_mask(kind, slots):
    """(word, mask) of a presence predicate's slots for presenceByMask: (0, 0)
    when it has none, they lie in more than one word of 64 slots, or a
    MoreThanOneFilled names one twice (it counts each reference)."""
    if not slots or len({slot // 64 for slot in slots}) != 1:
        return 0, 0
    if kind == "MoreThanOneFilled" and len(set(slots)) != len(slots):
        return 0, 0
    return slots[0] // 64, sum({1 << slot % 64 for slot in slots})


def emit_steps(cname, rule_indices, steps, test_masks, step_slots, slot_masks):
    """The steps of some rules in that order; the masks of their first tests
    appended to test_masks, their predicates' slots to step_slots and their
    slots' masks to slot_masks."""
    lines = []
    for i in rule_indices:
        step = steps[i]
        rule = step.rule
        flags = []
        if rule.own_iteration:
            flags.append("kStepOwnIteration")
        if step.predicate_root:
            flags.append("kStepPredicateRoot")
        if step.test_kind == "AllFilled":
            flags.append("kStepTestAll")
        rest, code = step.rest_index, 0
        if step.compare is not None:
            rest, code, sums = step.compare
            flags.append("kStepRestCompare")
            if sums:
                flags.append("kStepCompareSum")
            if step.compare_slots is not None:
                flags.append("kStepCompareSlots")
        kinds = sum(NODE_KINDS.index(k) << (4 * n) for n, k in enumerate(step.presence))
        levels = step.levels
        word, masks = test_words(step)
        if len(masks) > 0xFF or word > 0xFF or levels > MAX_STEP_LEVELS:
            raise RuleError(f"rule {rule.name} does not fit its step")
        counts = sum(len(slots or []) << (4 * n) for n, slots in enumerate(step.slots))
        by_mask = [slot_mask(kind, slots) for kind, slots in zip(step.presence, step.slots)]
        if any(w > 3 for w, _ in by_mask):
            raise RuleError(f"rule {rule.name} has a slot beyond the masks' four words")
        mask_words = sum(w << (2 * n) for n, (w, _) in enumerate(by_mask))
        lines.append(f"    {{{c_string(rule.path)}, {i}, RuleKind::{rule.kind}, {' | '.join(flags) or '0'}, {levels}, "
                     f"{len(step.presence)}, {kinds}, {step.presence_node}, {rest}, {len(test_masks)}, "
                     f"{len(masks)}, {code}, {len(step_slots)}, {counts}, {word}, {mask_words}, {len(slot_masks)}}},")
        test_masks.extend(masks)
        slot_masks.extend(m for _, m in by_mask)
        for slots in step.slots:
            step_slots.extend(slots or [])
        step_slots.extend(step.compare_slots or [])
    if not lines:
        return [f"constexpr std::array<RuleStep, 0> {cname}{{}};"]
    return [f"constexpr RuleStep {cname}[] = {{"] + lines + ["};"]


# The C++ of one node of a condition, by the node kinds of RuleTable.h: what
# the engine's interpreter does for the node, written out, with the node's
# position in the table for its references. `e` is the engine's Evaluation.
# Nodes over a list of references (the presence predicates and the sum), asked
# by their node's position.
OVER_REF_LISTS = ("AllFilled", "AllEmpty", "AnyFilled", "AnyEmpty", "PartlyFilled", "MoreThanOneFilled", "Summe")
PAIRS = {"ExistsSectionInState": "existsSectionInState", "SectionAbsent": "sectionAbsent",
         "Multiply": "multiply", "Subtract": "subtract", "GetSubstring": "getSubstring",
         "GetNumberFromSubstring": "getNumberFromSubstring", "GetDateRangeStart": "getDateRangeStart",
         "GetDateRangeEnd": "getDateRangeEnd"}


def condition_body(nodes, slot, slots):
    """The statements of a condition function: a root And or Or as steps of
    the function itself, any other root as one returned expression."""
    expr, first, _ = nodes[slot]
    if expr.kind in ("And", "Or"):
        return logic_steps(expr.kind, [condition_code(nodes, first + i, slots) for i in range(len(expr.children))])
    return f"return {condition_code(nodes, slot, slots)};"


def and_steps(kids):
    """The parts of an And going on from r: the first LOGIC_FALSE ends it."""
    return "".join(f" r = logicAnd(r, {c}); if (r == LOGIC_FALSE) return r;" for c in kids) + " return r;"


def logic_steps(kind, kids):
    """And: the first LOGIC_FALSE ends it; Or: the first other value ends it."""
    if kind == "And":
        return f"LogicValue r = LOGIC_TRUE;{and_steps(kids)}"
    steps = "".join(f" r = {c}; if (r != LOGIC_FALSE) return r;" for c in kids)
    return f"LogicValue r = LOGIC_FALSE;{steps} return r;"


class RestSlots:
    """The fixed slots the written-out conditions read by: kRestSlots, and
    by node position where its node's slots begin there."""

    def __init__(self, node_slots):
        self.node_slots, self.values, self.nodes = node_slots, [], []

    def of(self, at):
        """(begin, slots) of the node at that position, or None."""
        given = self.node_slots(at)
        if given is None:
            return None
        begin = len(self.values)
        self.values.extend(given)
        self.nodes.append((at, begin, len(given)))
        return begin, given


def condition_code(nodes, slot, slots):
    expr, first, _ = nodes[slot]
    kids = [condition_code(nodes, first + i, slots) for i in range(len(expr.children))]
    k = expr.kind
    if k in ("And", "Or"):
        return f"[&] {{ {logic_steps(k, kids)} }}()"
    if k == "Not":
        return f"({kids[0]} == LOGIC_FALSE ? LOGIC_TRUE : LOGIC_FALSE)"
    if k in OVER_REF_LISTS:
        given = slots.of(slot)
        if given is not None:
            return f"e.template at<NodeKind::{k}>({slot}, {given[0]}, {len(given[1])})"
        return f"e.template at<NodeKind::{k}>({slot})"
    if k in ("ExistsSectionInState", "SectionAbsent"):
        return f"e.ctx.{PAIRS[k]}({c_string(expr.text)}, {expr.a}, {expr.b}, e.state, e.refAt({slot}))"
    if k == "CompareNumbers":
        return (f"[&] {{ const KRVRationalNumber& left = {kids[0]}; const KRVRationalNumber& right = {kids[1]}; "
                f"return compareNumbers({expr.code}, left, right); }}()")
    if k == "CompareString":
        right = c_string(nodes[first + 1][0].text)
        return (f"[&] {{ const KRVString left = {kids[0]}; static const std::string right({right}); "
                f"return compareString({expr.code}, left, right); }}()")
    if k == "CompareDates":
        return (f"[&] {{ const KRVDate left = {kids[0]}; const KRVDate right = {kids[1]}; "
                f"return compareDates({expr.code}, left, right); }}()")
    if k == "GetNumber":
        given = slots.of(slot)
        if given is not None:
            return f"e.numberAt({slot}, {given[1][0]})"
        return f"e.ctx.getNumber(e.state, e.refAt({slot}))"
    if k == "GetString":
        return f"e.ctx.getString(e.state, e.refAt({slot}))"
    if k == "NumberLiteral":
        return (f"[]() -> const KRVRationalNumber& {{ static const KRVRationalNumber literal({c_string(expr.text)}); "
                f"return literal; }}()")
    if k == "TextLiteral":
        return f"KRVString({c_string(expr.text)}, false, false)"
    if k in ("Multiply", "Subtract"):
        return f"[&] {{ const KRVRationalNumber& left = {kids[0]}; return left.{PAIRS[k]}({kids[1]}); }}()"
    if k == "Today":
        return "e.ctx.today()"
    if k == "GetYear":
        return f"dravelrules_51_0::getYear({kids[0]})"
    if k == "MetaVZ":
        return "e.ctx.metaVZ()"
    if k == "ResolveIdentifier":
        return f"e.ctx.resolveIdentifier(e.state, e.refAt({slot}))"
    if k in ("GetSubstring", "GetNumberFromSubstring"):
        return f"e.ctx.{PAIRS[k]}({kids[0]}, {expr.a}, {expr.b})"
    if k == "ParseDate":
        value, pattern = (c_string(nodes[first + i][0].text) for i in (0, 1))
        return f"e.ctx.parseDate(std::string({value}), std::string({pattern}))"
    if k in ("GetDateRangeStart", "GetDateRangeEnd"):
        return f"e.ctx.{PAIRS[k]}({kids[0]})"
    raise RuleError(f"no code for node kind {k}")


def break_lines(code):
    """The code with a line break after each statement and opening brace
    outside string literals, so that no generated line grows long."""
    out, in_string, escaped = [], False, False
    for i, ch in enumerate(code):
        out.append(ch)
        if in_string:
            if escaped:
                escaped = False
            elif ch == "\\":
                escaped = True
            elif ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
        elif ch in ";{" and code[i + 1:i + 2] == " ":
            out.append("\n")
    return "".join(out).replace("\n ", "\n")


def emit_conditions(nodes, entries, steps, node_slots):
    """What the steps leave of the conditions (RuleStep::rest) as straight-line
    C++, one function per such rule in table order: the rest of a root And
    after its leading presence predicates, going on from their result, or a
    whole condition of another shape."""
    out = ["// Generated by tools/rulegen.py from generated/rules/*.rules. Do not edit.",
           "// The rule conditions for generated/rules/RuleEngine.h; E is its Evaluation.", "#pragma once", "",
           "#include <array>", "#include <cstddef>", "#include <cstdint>", "#include <string>", "",
           '#include "generated/rules/RuleTable.h"', '#include "runtime/execution/ComparisonBuiltins.h"',
           '#include "runtime/execution/DateBuiltins.h"',
           '#include "runtime/values/KRVDate.h"', '#include "runtime/values/KRVRationalNumber.h"',
           '#include "runtime/values/KRVString.h"', '#include "runtime/values/LogicValue.h"', "",
           "namespace olva_q71_2022::rules::compiled {", ""]
    out += [f"using dravelrules_51_0::{name};" for name in (
        "KRVDate", "KRVRationalNumber", "KRVString", "LOGIC_FALSE", "LOGIC_TRUE", "LogicValue", "compareDates",
        "compareNumbers", "compareString", "logicAnd")]
    out.append("")
    # A run reaches most of these once, each from a cold instruction cache: one
    # that starts a cache line spans as few lines as its code needs.
    rests = [step for step in steps if step.rest is not None]
    slots = RestSlots(node_slots)
    for i, step in enumerate(rests):
        at, kind = step.rest
        if kind == "And":
            expr, first, _ = nodes[step.root]
            kids = [condition_code(nodes, n, slots) for n in range(at, first + len(expr.children))]
            body, param = and_steps(kids), "LogicValue r"
        else:
            body, param = condition_body(nodes, at, slots), "LogicValue"
        out += [f"// {step.rule.name}", "template <class E>",
                f"[[gnu::aligned(64)]] LogicValue rest{i}(const E& e, {param}) {{",
                f"  {break_lines(body.strip())}", "}"]
    if len(slots.values) > 0xFFFF:
        raise RuleError("too many slots of the written-out conditions for their 16-bit indices")
    out += ["", "// The fixed slots (RefPlans of the form's own plans) of the nodes the",
            "// conditions read by slot, node after node.", "struct RestSlotsOf {",
            "  std::uint16_t node;  // into RuleTable::nodes", "  std::uint16_t begin;  // into kRestSlots",
            "  std::uint16_t count;", "};"]
    for name, ctype, values in (("kRestSlots", "std::int16_t", [str(v) for v in slots.values]),
                                ("kRestSlotsOfNodes", "RestSlotsOf",
                                 [f"{{{n}, {b}, {c}}}" for n, b, c in slots.nodes])):
        if values:
            out.append(f"inline constexpr {ctype} {name}[] = {{")
            for i in range(0, len(values), 16):
                out.append("    " + ", ".join(values[i:i + 16]) + ",")
            out.append("};")
        else:
            out.append(f"inline constexpr std::array<{ctype}, 0> {name}{{}};")
    out += ["", f"inline constexpr std::size_t kConditionCount = {len(entries)};", "template <class E>",
            "inline constexpr LogicValue (*kRests[])(const E&, LogicValue) = {"]
    out.extend(f"    &rest{i}<E>," for i in range(len(rests)))
    if not rests:
        out.append("    nullptr,")
    out += ["};", "", "}  // namespace olva_q71_2022::rules::compiled", ""]
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--form", required=True)
    ap.add_argument("--conditions", help="also write the conditions as C++ (a header for the rule engine)")
    ap.add_argument("--stats", action="store_true")
    ap.add_argument("files", nargs="+")
    opts = ap.parse_args()
    try:
        model = parse_files(opts.files)
        resolve(model)
        form = Form(opts.form)
        check_against_form(model, form)
        text, stats, conditions = emit(model, form)
    except RuleError as e:
        print(f"rulegen: error: {e}", file=sys.stderr)
        return 1
    with open(opts.out, "w", encoding="utf-8") as f:
        f.write(text)
    if opts.conditions:
        with open(opts.conditions, "w", encoding="utf-8") as f:
            f.write(conditions)
    if opts.stats:
        kinds = Counter(r.kind for r in model.rules.values())
        print(f"{len(model.rules)} rules ({kinds['Fehler']} Fehler, {kinds['Hinweis']} Hinweis)")
        for kind in NODE_KINDS:
            if stats[kind]:
                print(f"  {kind}: {stats[kind]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
