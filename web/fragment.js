// The session in the page's link: the answers, each percent-encoded and followed by "/", make
// the fragment, so that "#7/y/40/" is game 7, the opponent question answered y and the graze
// count 40. A reload keeps the session; a link can be shared or bookmarked. A session too long
// for a link has the answers that fit in the link and the whole of it in the tab's storage,
// where a reload of the same link finds it.
(function (global) {
  "use strict";

  // The most a session holds: far more than an evening's play (tens of short answers), and
  // little enough that the page answers each Enter within a frame (bench/web_bench.mjs): the
  // dialogue runs again over every answer, and the screen grows with them.
  const limits = { answers: 1000, characters: 100000 };

  // The longest fragment the page writes into its address. Writing an address costs chromium
  // some 90 ns a character, and links far shorter than the 2 MB that browsers take are already
  // cut by the places where links are shared.
  const longest_link = 32768;

  // Returns the fragment (without "#") that holds answers.
  function fragment_of(answers) {
    return answers.map((answer) => encodeURIComponent(answer) + "/").join("");
  }

  // Returns how many of lines fit in a session after answers, within the limits.
  function room_for(answers, lines) {
    let characters = 0;
    for (const answer of answers) characters += answer.length;
    let room = 0;
    while (room < lines.length && answers.length + room < limits.answers) {
      characters += lines[room].length;
      if (characters > limits.characters) break;
      ++room;
    }
    return room;
  }

  // Reads the answers of a fragment (with or without its "#"); the "/" after the last one may
  // be missing, as in a link typed by hand. Returns them with unread: "" where the whole
  // fragment was read; "damaged" where an answer is not the percent-encoding of UTF-8 text (a
  // link cut inside a character, a stray "%"), and "too long" where the answers go beyond the
  // limits: in both cases the answers before that one.
  function read_fragment(fragment) {
    const text = fragment.startsWith("#") ? fragment.slice(1) : fragment;
    const answers = [];
    let characters = 0;
    for (let at = 0; at < text.length; ) {
      let end = text.indexOf("/", at);
      if (end < 0) end = text.length;
      // A character takes at most 9 characters of its encoding (%E5%BC%BE): an answer whose
      // encoding is longer than that of the room left is too long before it is decoded.
      const room = limits.characters - characters;
      if (answers.length === limits.answers || end - at > 9 * room) {
        return { answers, unread: "too long" };
      }
      let answer;
      try {
        answer = decodeURIComponent(text.slice(at, end));
      } catch (error) {
        if (error instanceof URIError) return { answers, unread: "damaged" };
        throw error;
      }
      if (answer.length > room) return { answers, unread: "too long" };
      characters += answer.length;
      answers.push(answer);
      at = end + 1;
    }
    return { answers, unread: "" };
  }

  // Returns the answers that a fragment holds, as far as they can be read (read_fragment).
  function answers_of(fragment) {
    return read_fragment(fragment).answers;
  }

  // Returns the fragment for the page's address: the fragment of answers, or where it is
  // longer than a link holds, that of the first answers that fit; whole tells which.
  function link_of(answers) {
    const pieces = answers.map((answer) => encodeURIComponent(answer) + "/");
    let length = 0;
    let fitting = 0;
    while (fitting < pieces.length && length + pieces[fitting].length <= longest_link) {
      length += pieces[fitting++].length;
    }
    return { fragment: pieces.slice(0, fitting).join(""), whole: fitting === pieces.length };
  }

  // The session of a tab too long for its link, in the tab's storage (sessionStorage, or null
  // where the browser gives none), under the page's path and the fragment of its address.
  const stored_key = "dankeshi-session";

  // Keeps answers for the page at path whose address holds link; false where the storage is
  // missing, refused or full.
  function keep_session(storage, path, link, answers) {
    try {
      storage.setItem(stored_key, JSON.stringify({ path, link, answers }));
      return true;
    } catch {
      return false;
    }
  }

  // Returns the answers kept for the page at path whose address holds link, within the limits,
  // or null where none are kept for them.
  function kept_session(storage, path, link) {
    let kept;
    try {
      kept = JSON.parse(storage.getItem(stored_key));
    } catch {
      return null;
    }
    if (kept?.path !== path || kept.link !== link || !Array.isArray(kept.answers)) return null;
    if (!kept.answers.every((answer) => typeof answer === "string")) return null;
    return kept.answers.slice(0, room_for([], kept.answers));
  }

  // Forgets the kept session, once the link holds the whole of it.
  function forget_session(storage) {
    try {
      storage.removeItem(stored_key);
    } catch {
      // No storage: nothing is kept.
    }
  }

  const fragment = {
    limits,
    longest_link,
    fragment_of,
    room_for,
    read_fragment,
    answers_of,
    link_of,
    keep_session,
    kept_session,
    forget_session,
  };
  if (typeof module === "object" && module.exports) module.exports = fragment;
  else global.dankeshi_fragment = fragment;
})(this);
