// The session in the page's link: the answers, each percent-encoded and followed by "/", make
// the fragment, so that "#7/y/40/" is game 7, the opponent question answered y and the graze
// count 40. A reload keeps the session; a link can be shared or bookmarked.
(function (global) {
  "use strict";

  // Returns the fragment (without "#") that holds answers.
  function fragment_of(answers) {
    return answers.map((answer) => encodeURIComponent(answer) + "/").join("");
  }

  // Returns the answers a fragment holds (with or without its "#"); the "/" after the last one
  // may be missing, as in a link typed by hand. A fragment that is not percent-encoding holds
  // no session.
  function answers_of(fragment) {
    let text = fragment.startsWith("#") ? fragment.slice(1) : fragment;
    if (text === "") return [];
    if (text.endsWith("/")) text = text.slice(0, -1);
    try {
      return text.split("/").map(decodeURIComponent);
    } catch (error) {
      if (error instanceof URIError) return [];
      throw error;
    }
  }

  // Returns the lines of a pasted text, each an answer; the line break after the last line
  // ends it and adds no empty answer.
  function lines_of(text) {
    const lines = text.split(/\r\n|\r|\n/);
    if (lines.length > 1 && lines[lines.length - 1] === "") lines.pop();
    return lines;
  }

  const fragment = { fragment_of, answers_of, lines_of };
  if (typeof module === "object" && module.exports) module.exports = fragment;
  else global.dankeshi_fragment = fragment;
})(this);
