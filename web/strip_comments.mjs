// Copies one of the page's scripts into the site without its comments, which are some 40 % of
// the scripts' weight gzipped. A comment leaves its line breaks, and spaces where code follows it
// on a line, so that every line and column of code in the copy is the source's in web/: an error
// the browser reports in the page points at the source. The comments are found by acorn, a
// JavaScript parser (Debian's node-acorn, which emscripten itself needs, with
// NODE_PATH=/usr/share/nodejs as the preset web sets it), so that "//" or "/*" in a string, a
// template or a regular expression stays; and the copy must parse to the same program as the
// source, or nothing is written.
//
//   node strip_comments.mjs SOURCE DESTINATION
//   node strip_comments.mjs --check        (fails, saying why, where there is no acorn)
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { delimiter, join } from "node:path";

// acorn from NODE_PATH, where emscripten's own tools find it, not from web/node_modules, whose
// acorn is another version, there for Lighthouse.
const home = (process.env.NODE_PATH ?? "")
  .split(delimiter)
  .find((folder) => folder !== "" && existsSync(join(folder, "acorn", "package.json")));
if (home === undefined) {
  console.error(
    "strip_comments.mjs: no acorn, the JavaScript parser that finds the comments: install " +
      "Debian's node-acorn (emscripten's own dependency) and set NODE_PATH=/usr/share/nodejs " +
      "(the preset web sets it)",
  );
  process.exit(1);
}
const acorn = createRequire(import.meta.url)(join(home, "acorn"));

const [source_file, destination] = process.argv.slice(2);
// With --check only: acorn is there.
if (source_file === "--check" && destination === undefined) process.exit(0);
if (!source_file || !destination) {
  console.error("usage: node strip_comments.mjs SOURCE DESTINATION (or --check)");
  process.exit(2);
}

// The page's scripts are classic scripts, not modules.
const parse = (text, options = {}) =>
  acorn.parse(text, { ecmaVersion: "latest", sourceType: "script", ...options });

const source = readFileSync(source_file, "utf8");
const comments = [];
const program = parse(source, {
  onComment: (block, text, start, end) => comments.push([start, end]),
});

// In a comment's place, spaces before a line break go, and so do those before the comment where
// nothing but line breaks takes its place on its first line.
const line_break = /[\n\r\u2028\u2029]/;
let copy = "";
let at = 0;
for (const [start, end] of comments) {
  let code = source.slice(at, start);
  let blank = source.slice(start, end).replace(/[^\n\r\u2028\u2029]/g, " ");
  blank = blank.replace(/ +(?=[\n\r\u2028\u2029])/g, "");
  const ends_line = end === source.length || line_break.test(source[end]);
  if (ends_line) blank = blank.replace(/ +$/, "");
  if (blank === "" ? ends_line : line_break.test(blank[0])) code = code.replace(/[ \t]+$/, "");
  copy += code + blank;
  at = end;
}
copy += source.slice(at);

// The same program: the same tree, wherever its parts now lie.
const tree = (node) =>
  JSON.stringify(node, (key, value) => {
    if (key === "start" || key === "end") return undefined;
    return typeof value === "bigint" ? `${value}n` : value;
  });
if (tree(parse(copy)) !== tree(program)) {
  console.error(`strip_comments.mjs: ${source_file} without its comments is another program`);
  process.exit(1);
}
writeFileSync(destination, copy);
