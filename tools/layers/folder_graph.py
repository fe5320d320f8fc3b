#!/usr/bin/env python3
"""Prints how the folders of src/ include one another and fails when they do not go one way.

Usage: folder_graph.py [SOURCE_DIR] [--dot] [--engine-only]

It reads every #include "..." under src/ (a path is taken from src/ first, then from the
including file's folder) and draws one edge per pair of top folders, with the number of
includes behind it. It fails (exit 1) when
  - the folders form a loop (each loop is printed with one include that closes it),
  - a folder reaches one that sits on a higher layer than its own (the table LAYERS below),
  - a folder not in the table appears (a new subsystem needs its place written down), or
  - a file outside the engine sees Box2D or SDL, directly or through the headers it includes
    (only src/platform/physics/ may include <box2d/...>, only src/platform/backend/sdl/ <SDL...>),
  - a file outside the engine reaches the engine's current tween manager or stream clock
    (`TweenManager::Current`, `FrameScheduler::Current`): game code hands its engine's
    (`TweensOf`, `StreamsOf`) to what it starts.
With --engine-only it prints the graph and judges only the Box2D and SDL rule.
"""
import os
import re
import sys
from collections import defaultdict

# Lowest first. A folder may include its own layer's folders (as long as no loop forms) and
# every layer below it, never one above.
LAYERS = [
    ["platform"],
    ["persistence"],
    ["services"],
    ["level-play"],
    ["ball"],
    ["elements", "pieces"],
    ["hints"],
    ["screens", "skins", "ads", "tutorial", "replay"],
    ["app"],
    ["levelcheck"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

CURRENT = re.compile(r"\b(TweenManager|FrameScheduler)::(Current|SetCurrent)\b")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")


def read_includes(src):
    """Maps every file under src (relative path) to its local includes and its system ones."""
    local, system, currents = {}, {}, {}
    for root, _, names in os.walk(src):
        for name in names:
            if not name.endswith(SOURCE_EXT):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            quoted, angled = [], []
            for kind, target in INCLUDE.findall(text):
                (quoted if kind == '"' else angled).append(target)
            local[rel], system[rel] = quoted, angled
            currents[rel] = [m.group(0) for m in CURRENT.finditer(text)]
    resolved = {}
    for rel, targets in local.items():
        here = os.path.dirname(rel)
        found = []
        for target in targets:
            for candidate in (os.path.normpath(target), os.path.normpath(os.path.join(here, target))):
                if candidate in local:
                    found.append(candidate)
                    break
        resolved[rel] = found
    return resolved, system, currents


def folder_of(rel):
    return rel.split(os.sep)[0]


def find_loops(nodes, edges):
    """Strongly connected components with more than one folder (Tarjan's algorithm)."""
    index, low, on_stack, stack, loops = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                loops.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return loops


def engine_only(rel, header):
    if header.startswith("box2d/"):
        return not rel.startswith(os.path.join("platform", "physics") + os.sep)
    if header.startswith("SDL"):
        return not rel.startswith(os.path.join("platform", "backend", "sdl") + os.sep)
    return False


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    dot = "--dot" in argv
    engine_rule_only = "--engine-only" in argv
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    src = os.path.join(root, "src")
    includes, system, currents = read_includes(src)

    edges = defaultdict(lambda: defaultdict(list))
    for rel, targets in includes.items():
        for target in targets:
            a, b = folder_of(rel), folder_of(target)
            if a != b:
                edges[a][b].append((rel, target))
    nodes = {folder_of(rel) for rel in includes}

    if dot:
        print("digraph folders {")
        for a in sorted(edges):
            for b in sorted(edges[a]):
                print(f'  "{a}" -> "{b}" [label={len(edges[a][b])}];')
        print("}")
    else:
        print("Folder graph of src/ (folder -> what it includes, with the number of includes):")
        for a in sorted(nodes, key=lambda n: (RANK.get(n, 99), n)):
            outs = ", ".join(f"{b} ({len(edges[a][b])})" for b in sorted(edges[a], key=lambda n: (RANK.get(n, 99), n)))
            print(f"  {a}: {outs or '-'}")

    faults = []
    for folder in sorted(set() if engine_rule_only else nodes - RANK.keys()):
        faults.append(f"src/{folder}/ has no layer: add it to LAYERS in {os.path.basename(__file__)}")
    for loop in [] if engine_rule_only else find_loops(nodes, {a: set(bs) for a, bs in edges.items()}):
        closing = []
        for a in loop:
            for b in loop:
                if b in edges[a]:
                    rel, target = edges[a][b][0]
                    closing.append(f"    {a} -> {b}: src/{rel} includes {target}")
        faults.append("loop: " + " <-> ".join(loop) + "\n" + "\n".join(closing))
    for a in sorted(edges):
        for b in sorted(edges[a]):
            if not engine_rule_only and a in RANK and b in RANK and RANK[b] > RANK[a]:
                rel, target = edges[a][b][0]
                faults.append(f"{a} reaches up to {b}: src/{rel} includes {target}"
                              + (f" (+{len(edges[a][b]) - 1} more)" if len(edges[a][b]) > 1 else ""))

    # Box2D and SDL, seen directly or through the headers a file includes: the first path to
    # each library's header, per file.
    reach = {}

    def reached_from(rel):
        if rel in reach:
            return reach[rel]
        reach[rel] = {}  # an include loop: what it reaches is found from its first file
        found = {}
        for header in system.get(rel, ()):
            if header.startswith(("box2d/", "SDL")):
                found.setdefault(header, [rel])
        for target in includes.get(rel, ()):
            for header, path in reached_from(target).items():
                found.setdefault(header, [rel] + path)
        reach[rel] = found
        return found

    for rel in sorted(includes):
        for header, path in sorted(reached_from(rel).items()):
            if engine_only(rel, header):
                faults.append(f"src/{rel} sees <{header}>" + (" through " + " -> ".join(path[1:]) if len(path) > 1 else ""))
                break

    for rel in sorted(currents):
        if not engine_rule_only and folder_of(rel) != "platform" and currents[rel]:
            faults.append(f"src/{rel} reaches {currents[rel][0]}: hand it the engine's own (TweensOf, StreamsOf)")

    if faults:
        print(f"\n{len(faults)} fault(s):")
        for fault in faults:
            print("  " + fault)
        return 1
    if engine_rule_only:
        print("\nBox2D and SDL stay inside the engine.")
    else:
        print("\nNo loop; every folder includes only its own layer and those below it.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
