// The session in the page's link: the answers, each percent-encoded and followed by "/", make
// the fragment, so that "#7/y/40/" is game 7, the opponent question answered y and the graze
// count 40. A reload keeps the session; a link can be shared or bookmarked. A session too long
// for a link has the answers that fit in the link, marked as shortened, and the whole of it in
// the tab's storage, where a reload of the same link finds it.
(function (global) {
  "use strict";

  // The most a session holds: far more than an evening's play (tens of short answers), and
  // little enough that the page answers each Enter within a frame (bench/web_bench.mjs): the
  // dialogue runs again over every answer, and the screen grows with them. An empty answer
  // always fits, beyond them too: it is how a session ends, and every session must be able to
  // end. (Two in a row end any session: one may answer a question of game 6, the next one ends.)
  const limits = { answers: 1000, characters: 100000 };

  // The longest fragment the page writes into its address. Writing an address costs chromium
  // some 90 ns a character, and links far shorter than the 2 MB that browsers take are already
  // cut by the places where links are shared.
  const longest_link = 32768;

  // Returns the fragment (without "#") that holds answers.
  function fragment_of(answers) {
    return answers.map((answer) => encodeURIComponent(answer) + "/").join("");
  }

  // The mark that ends the fragment of a shortened link, followed by the number of answers of the
  // whole session: "8//&42". The percent-encoding of an answer never holds a bare "&".
  const shortened_mark = "&";

  // Returns how many of lines fit in a session after answers, within the limits.
  function room_for(answers, lines) {
    let characters = 0;
    for (const answer of answers) characters += answer.length;
    let room = 0;
    for (; room < lines.length; ++room) {
      if (lines[room] === "") continue;
      characters += lines[room].length;
      if (answers.length + room >= limits.answers || characters > limits.characters) break;
    }
    return room;
  }

  // A lone surrogate: half of a character beyond the BMP without its other half, which no text
  // of a link holds (a paste, an input method or another version of the page may give one).
  const lone_surrogate = /[\ud800-\udfff]/u;

  // Returns how many of texts, from the first, are readable text, up to the first that holds a
  // lone surrogate.
  function readable(texts) {
    let count = 0;
    while (count < texts.length && !lone_surrogate.test(texts[count])) ++count;
    return count;
  }

  // Reads the answers of a fragment (with or without its "#"); the "/" after the last one may
  // be missing, as in a link typed by hand. Returns them with unread: "" where the whole
  // fragment was read; "damaged" where an answer is not the percent-encoding of UTF-8 text (a
  // link cut inside a character, a stray "%"), and "too long" where the answers go beyond the
  // limits: in both cases the answers before that one; "shortened" where the link holds only
  // the first answers of a longer session, whose number whole tells.
  function read_fragment(fragment) {
    const text = fragment.startsWith("#") ? fragment.slice(1) : fragment;
    const answers = [];
    let characters = 0;
    for (let at = 0; at < text.length; ) {
      let end = text.indexOf("/", at);
      if (end < 0) end = text.length;
      const piece = text.slice(at, end);
      const whole = piece.slice(shortened_mark.length);
      if (end === text.length && piece.startsWith(shortened_mark) && /^[0-9]+$/.test(whole)) {
        return { answers, unread: "shortened", whole: Number(whole) };
      }
      // A character takes at most 9 characters of its encoding (%E5%BC%BE): an answer whose
      // encoding is longer than that of the room left is too long before it is decoded.
      const room = limits.characters - characters;
      if ((answers.length >= limits.answers && piece !== "") || end - at > 9 * room) {
        return { answers, unread: "too long" };
      }
      let answer;
      try {
        answer = decodeURIComponent(piece);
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
  // longer than a link holds, that of the first answers that fit, marked as shortened; whole
  // tells which. The answers must be readable text (readable).
  function link_of(answers) {
    const pieces = answers.map((answer) => encodeURIComponent(answer) + "/");
    const mark = shortened_mark + answers.length;
    let length = 0;
    for (const piece of pieces) length += piece.length;
    if (length <= longest_link) return { fragment: pieces.join(""), whole: true };
    length = mark.length;
    let fitting = 0;
    while (length + pieces[fitting].length <= longest_link) length += pieces[fitting++].length;
    return { fragment: pieces.slice(0, fitting).join("") + mark, whole: false };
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

  // Returns the session kept for the page at path whose address holds link, or null where none
  // is kept for them: its answers, as far as they are readable and within the limits, with
  // unread as read_fragment gives it ("", "damaged" or "too long").
  function kept_session(storage, path, link) {
    let kept;
    try {
      kept = JSON.parse(storage.getItem(stored_key));
    } catch {
      return null;
    }
    if (kept?.path !== path || kept.link !== link || !Array.isArray(kept.answers)) return null;
    if (!kept.answers.every((answer) => typeof answer === "string")) return null;
    const answers = kept.answers.slice(0, readable(kept.answers));
    const room = room_for([], answers);
    if (room < answers.length) return { answers: answers.slice(0, room), unread: "too long" };
    return { answers, unread: answers.length < kept.answers.length ? "damaged" : "" };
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
    readable,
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
