// A paste into the input line: its text as answers, one a line.
(function (global) {
  "use strict";

  // Returns the lines of a pasted text, each an answer; the line break after the last line
  // ends it and adds no empty answer.
  function lines_of(text) {
    const lines = text.split(/\r\n|\r|\n/);
    if (lines.length > 1 && lines[lines.length - 1] === "") lines.pop();
    return lines;
  }

  const paste = { lines_of };
  if (typeof module === "object" && module.exports) module.exports = paste;
  else global.dankeshi_paste = paste;
})(this);
