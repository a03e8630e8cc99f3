#!/usr/bin/env python3
"""The folders' layers, read from what the compiler itself read.

However an include is spelled (a comment or a digraph in the directive, a
macro, a path that climbs with '..' or starts at the root, a symbolic link
inside a folder), the compiler names every file it read in the dependency
list it writes for the build, which Ninja keeps in its log of dependencies
(`ninja -t deps`). This check reads that list for every object file of each
folder's library (and of each header its library compiles on its own), follows
each file to the file it really is (through any link), and fails where one
lies in a folder of the tree that the object's folder does not reach, naming
the file that includes it. It also refuses any symbolic link in the tree's
folders: a link inside a folder is another folder's file under this folder's
name.

The log holds what the last build read: an object file of a library that is
not built, or older than a file it read, fails the check (build the tree
first). The headers compiled on their own are checked where they are built
and up to date (a build for the tests alone, as the sanitizer tree's, builds
none of them).

Usage: layer_includes.py SOURCE_DIR BINARY_DIR NINJA FOLDER=REACHED,... ...
(one FOLDER=... per folder with a library kt36_FOLDER: the folders its files
may include, its own among them)
"""

import json
import os
import re
import shlex
import subprocess
import sys

OBJECT = re.compile(r"(?:^|/)CMakeFiles/kt36_([a-z0-9]+)(_verify_interface_header_sets)?\.dir/")
UNITY_FILE = re.compile(r"/Unity/unity_[0-9]+_cxx\.cxx$")
UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"$', re.MULTILINE)
HEADER_LINE = re.compile(r"^(\.+) (.+)$")


def symbolic_links(source_dir):
    """Every symbolic link in the tree's folders (build trees, with a
    CMakeCache.txt, and hidden folders aside), relative to the tree."""
    found = []
    for base, dirs, files in os.walk(source_dir):
        kept = []
        for d in sorted(dirs):
            path = os.path.join(base, d)
            if os.path.islink(path):
                found.append(os.path.relpath(path, source_dir))
            elif not d.startswith(".") and not os.path.exists(os.path.join(path, "CMakeCache.txt")):
                kept.append(d)
        dirs[:] = kept
        found += [os.path.relpath(os.path.join(base, f), source_dir) for f in sorted(files)
                  if os.path.islink(os.path.join(base, f))]
    return found


def compile_commands(binary_dir):
    """Object file (as the build names it) -> (folder, header set?, directory,
    arguments, main file) for the objects of the folders' libraries."""
    with open(os.path.join(binary_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    objects = {}
    for entry in entries:
        args = shlex.split(entry["command"])
        if "-o" not in args:
            continue
        output = args[args.index("-o") + 1]
        m = OBJECT.search(output)
        if m:
            objects[output] = (m.group(1), bool(m.group(2)), entry["directory"], args, entry["file"])
    return objects


def ninja_deps(ninja, binary_dir):
    """Object file -> (time its dependencies were recorded, files read)."""
    done = subprocess.run([ninja, "-C", binary_dir, "-t", "deps"], capture_output=True, text=True,
                          check=False)
    if done.returncode != 0:
        raise SystemExit(f"{ninja} -t deps failed in {binary_dir}:\n{done.stderr}")
    deps, current = {}, None
    for line in done.stdout.splitlines():
        if line.startswith("    "):
            if current is not None:
                current[1].append(line.strip())
        elif ": #deps " in line:
            output, rest = line.split(": #deps ", 1)
            m = re.search(r"deps mtime (\d+)", rest)
            current = (int(m.group(1)) if m else 0, [])
            deps[output] = current
        else:
            current = None
    return deps


class Tree:
    """Where the files the compiler read lie."""

    def __init__(self, source_dir, binary_dir):
        self.source = os.path.realpath(source_dir)
        self.binary = os.path.realpath(binary_dir)
        self.binary_dir = binary_dir
        self.real = {}

    def real_path(self, path):
        path = os.path.join(self.binary_dir, path)  # a path from the root stays as it is
        if path not in self.real:
            self.real[path] = os.path.realpath(path) if os.path.exists(path) else None
        return self.real[path]

    def folder(self, real):
        """The folder of the tree a real file lies in; None for a file of the
        build tree or of the system."""
        if real is None or not real.startswith(self.source + os.sep):
            return None
        if real.startswith(self.binary + os.sep):
            return None
        return os.path.relpath(real, self.source).split(os.sep)[0]

    def name(self, path):
        real = self.real_path(path) or path
        if real.startswith(self.source + os.sep) and not real.startswith(self.binary + os.sep):
            return os.path.relpath(real, self.source)
        return path


def preprocessed_headers(directory, args, compiled, main_file):
    """The headers the compiler opens for a file, compiled with the flags of
    `compiled`, as `-H` lists them: (depth, path as opened)."""
    out, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif arg not in ("-c", "-MD", "-MMD", compiled):
            out.append(arg)
    done = subprocess.run(out + ["-E", "-H", "-o", os.devnull, main_file], cwd=directory,
                          capture_output=True, text=True, check=False)
    headers = []
    for line in done.stderr.splitlines():
        m = HEADER_LINE.match(line)
        if m:
            headers.append((len(m.group(1)), m.group(2)))
    return headers


def crossings(tree, directory, args, main_file, reached):
    """Where a file the object's folder reaches includes one it does not:
    (includer, included, included as the compiler opened it)."""
    mains = [main_file]
    if UNITY_FILE.search(main_file):
        # A batch of the unity build: each of its files on its own, so that
        # every file that includes across the layers is named.
        with open(main_file, encoding="utf-8") as f:
            mains = UNITY_INCLUDE.findall(f.read())
    found = []
    for main in mains:
        stack = [main]
        for depth, path in preprocessed_headers(directory, args, main_file, main):
            path = os.path.join(directory, path)
            del stack[depth:]
            parent = stack[-1]
            stack.append(path)
            folder = tree.folder(tree.real_path(path))
            parent_folder = tree.folder(tree.real_path(parent))
            if folder is not None and folder not in reached and (
                    parent_folder is None or parent_folder in reached):
                found.append((tree.name(parent), tree.name(path), path))
    return found


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, binary_dir, ninja = argv[1:4]
    reach = {}
    for arg in argv[4:]:
        folder, _, reached = arg.partition("=")
        reach[folder] = set(reached.split(","))
    tree = Tree(source_dir, binary_dir)
    problems = []

    for link in symbolic_links(source_dir):
        problems.append(f"{link} is a symbolic link: a link in the tree's folders gives one folder's "
                        "files another folder's name; copy or move the file instead")

    objects = compile_commands(binary_dir)
    deps = ninja_deps(ninja, binary_dir)
    checked = 0
    for output, (folder, header_set, directory, args, main_file) in sorted(objects.items()):
        if folder not in reach:
            continue
        target = f"kt36_{folder}"
        if output not in deps:
            if not header_set:
                problems.append(f"{target}: {output} is not built: build the tree before the check")
            continue
        recorded, files = deps[output]
        object_path = os.path.join(binary_dir, output)
        built = max(os.stat(object_path).st_mtime_ns if os.path.exists(object_path) else 0,
                    recorded)
        reached = reach[folder]
        across, gone, newer = [], [], []
        for path in files:
            real = tree.real_path(path)
            if real is None:
                gone.append(path)
                continue
            if os.stat(real).st_mtime_ns > built:
                newer.append(tree.name(path))
            other = tree.folder(real)
            if other is not None and other not in reached:
                across.append(tree.name(path))
        if newer and header_set:
            continue  # as if not built (a build for the tests alone leaves them as they were)
        if newer:
            newer = sorted(set(newer))
            more = f" and {len(newer) - 3} more" if len(newer) > 3 else ""
            problems.append(f"{target}: {output} is older than {', '.join(newer[:3])}{more}: "
                            "build the tree before the check")
            continue
        checked += 1
        if not across and not gone:
            continue
        named = crossings(tree, directory, args, main_file, reached)
        for includer, included, opened in named:
            problems.append(f"{target}: {includer} includes {included} (opened as {opened}): "
                            f"the {folder} folder reaches {', '.join(sorted(reached))} alone")
        if not named:
            for path in sorted(set(across)):
                problems.append(f"{target}: {output} reads {path}: the {folder} folder reaches "
                                f"{', '.join(sorted(reached))} alone")
            for path in sorted(set(gone)):
                problems.append(f"{target}: {output} read {path}, which names no file now: an "
                                "include that climbs through a link with '..', or a file gone since "
                                "the build (build the tree before the check)")

    if checked == 0 and not problems:
        problems.append(f"no object file of the folders' libraries in {binary_dir}: build the tree "
                        "before the check")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s): a folder includes only its own files and those of the "
              "folders below it, each by its name from its folder's include root")
        return 1
    print(f"{checked} object files: every file the compiler read lies in a folder their layer "
          "reaches; no symbolic link in the tree")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
