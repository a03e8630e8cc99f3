#!/usr/bin/env python3
"""The program's texts come from the language files by key. A message or a
question must never show without its text, so the start asks a language file
for every text a message box shows (the table of core/messagetexts.h, which the
start's list is built from), and a message's text is looked up by its name in
that table. This check reads the program's C++ files (the libraries and the
tools, not the tests) and fails where:

 1. a text is looked up by a bare number: an id or key written as a literal in
    the call of GetLangText, GetLangMsg or GetLangOption (GetLangText(2044),
    GetLangMsg(QStringLiteral("9001")), GetLangText(1702 + i)); a text's id
    has a name, a message text's the name in the table;
 2. a text of section "MSG" (which holds message texts only) is looked up
    anywhere but through that table (GetLangMsg outside core/langtext and
    core/messagetexts);
 3. the text of a message box (platform::showMessage) is looked up in the
    call itself with GetLangText, GetLangMsg or GetLangOption instead of
    messageText: such a text would be none of the table's, and no start would
    ask a language file for it.

Comments are passed over; it is no C++ parser, and a text looked up into a
variable first and shown later is not followed.

Usage: textlookups.py SOURCE_DIR        checks the tree
       textlookups.py --cases           checks the check on small cases
"""

import os
import re
import sys

FOLDERS = ["platform", "core", "link", "channel", "settings", "fivetone", "print", "mainwin",
           "tools"]
LOOKUPS = ("GetLangText", "GetLangMsg", "GetLangOption")
# The look-ups themselves and the table's own look-up.
OWN_FILES = {"core/langtext.h", "core/langtext.cpp", "core/messagetexts.h",
             "core/messagetexts.cpp"}
# Text ids start at 100; smaller numbers in an argument are arithmetic.
SMALLEST_ID = 100


def without_comments(text):
    """The text with comments blanked (line breaks kept), strings left."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def masked_strings(text):
    """The text with the insides of its string and character literals blanked."""
    return re.sub(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'',
                  lambda m: m.group(0)[0] + " " * (len(m.group(0)) - 2) + m.group(0)[-1], text)


def arguments(text, open_paren):
    """The text between the parenthesis at open_paren and its match."""
    depth = 0
    i = open_paren
    while i < len(text):
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[open_paren + 1:i]
        i += 1
    return text[open_paren + 1:]


def calls(text, name):
    """(offset, argument text) of each call of `name` outside string literals."""
    for m in re.finditer(r"(?<![\w:.>])(?:\w+::)*%s\s*\(" % re.escape(name), masked_strings(text)):
        yield m.start(), arguments(text, m.end() - 1)


def bare_number(args):
    for literal in re.findall(r'"([^"\\]*)"', args):
        if re.fullmatch(r"[0-9A-Fa-f]{3,}", literal) and re.search(r"[0-9]", literal):
            return literal
    code = re.sub(r'"[^"\\]*"', '""', args)
    for number in re.findall(r"(?<![\w.])(\d+)(?![\w.])", code):
        if int(number) >= SMALLEST_ID:
            return number
    return None


def findings_of(relative, text):
    text = without_comments(text)
    line = lambda offset: text.count("\n", 0, offset) + 1
    found = []
    if relative in OWN_FILES:
        return found
    for name in LOOKUPS:
        for offset, args in calls(text, name):
            number = bare_number(args)
            if number is not None:
                found.append("%s:%d: %s looks up the text %s by its bare number; give it a name"
                             " (a message's text: messageText, core/messagetexts.h)"
                             % (relative, line(offset), name, number))
            if name == "GetLangMsg":
                found.append("%s:%d: GetLangMsg outside the table of message texts; look the"
                             " text up by its name (messageText, core/messagetexts.h)"
                             % (relative, line(offset)))
    for offset, args in calls(text, "showMessage"):
        for name in LOOKUPS:
            if re.search(r"(?<![\w])%s\s*\(" % name, args):
                found.append("%s:%d: a message box shows a text of %s; a message's text comes"
                             " from the table of core/messagetexts.h (messageText), which the"
                             " start asks of every language file" % (relative, line(offset), name))
    return found


def check_tree(source_dir):
    found = []
    for folder in FOLDERS:
        for root, dirs, files in os.walk(os.path.join(source_dir, folder)):
            dirs.sort()
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, f)
                relative = os.path.relpath(path, source_dir).replace(os.sep, "/")
                with open(path, encoding="utf-8") as handle:
                    found += findings_of(relative, handle.read())
    return found


# (what, file, text, findings expected)
CASES = [
    ("a caption by its name", "settings/a.cpp", "x->setText(GetLangText(kTextTitle));", 0),
    ("a caption by its number", "settings/a.cpp", "x->setText(GetLangText(1105));", 1),
    ("a number with arithmetic", "settings/a.cpp", "GetLangText(2400 + j);", 1),
    ("a name with small arithmetic", "settings/a.cpp", "GetLangText(kFirst + (j < 3 ? j : j - 1));",
     0),
    ("an option by its key", "fivetone/a.cpp", 'GetLangOption(QStringLiteral("60073"));', 1),
    ("an option by its name", "fivetone/a.cpp", "GetLangOption(QLatin1String(kOptionData));", 0),
    ("a message by its key", "mainwin/a.cpp", 'ask(GetLangMsg(QStringLiteral("9001")));', 2),
    ("a message of MSG by a name", "mainwin/a.cpp", "ask(GetLangMsg(kSaveOffer));", 1),
    ("a message box with a caption text", "link/a.cpp",
     "platform::showMessage(GetLangText(kTextDone),\n  platform::MsgButtons::Ok);", 1),
    ("a message box with a named message", "link/a.cpp",
     "platform::showMessage(messageText(MessageText::ReadDone));", 0),
    ("a message box with a number", "link/a.cpp", "showMessage(GetLangText(2044));", 2),
    ("a number in a comment", "link/a.cpp", "// GetLangText(2044)\n/* GetLangMsg(\"9001\") */", 0),
    ("a number in a string", "link/a.cpp", 'GetLangText(kText); s = "GetLangText(2044)";', 0),
    ("the table's own look-up", "core/messagetexts.cpp", "return GetLangMsg(key);", 0),
]


def check_cases():
    wrong = 0
    for what, relative, text, expected in CASES:
        found = findings_of(relative, text)
        if len(found) != expected:
            wrong += 1
            print("case '%s': %d findings, expected %d: %s" % (what, len(found), expected, found))
    return wrong


def main():
    if sys.argv[1:] == ["--cases"]:
        wrong = check_cases()
        print("%d cases, %d wrong" % (len(CASES), wrong))
        return 1 if wrong else 0
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = check_tree(sys.argv[1])
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
