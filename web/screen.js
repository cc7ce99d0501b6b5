// The screen of the page: the text that the program writes, each answer that it read shown as
// typed, kept scrolled to its end; and the console fitted to the part of the page that the
// browser shows.
(function () {
  "use strict";

  // Characters that show nothing of themselves, or change how the text around them shows (a
  // right-to-left override turns 0002 into what looks like 2000): controls, format characters,
  // the default-ignorable ones (variation selectors, fillers), spaces other than the plain one,
  // line and paragraph separators, and the blank of braille. In a typed answer each is shown by
  // its code; the line feed that ends an answer is its line's end.
  const unseen = /(?![ \n])[\p{Cc}\p{Cf}\p{Z}\p{Default_Ignorable_Code_Point}\u2800]/gu;

  // A typed answer as it shows on the screen: apart from what the program wrote, its unseen
  // characters by their codes; its text stays the text of the screen.
  function typed_answer(text) {
    const answer = document.createElement("span");
    answer.className = text === "\n" ? "typed blank" : "typed";
    let from = 0;
    for (const match of text.matchAll(unseen)) {
      answer.append(text.slice(from, match.index));
      const code = document.createElement("span");
      code.className = "unseen";
      const hex = match[0].codePointAt(0).toString(16).toUpperCase();
      code.dataset.code = "U+" + hex.padStart(4, "0");
      code.textContent = match[0];
      answer.append(code);
      from = match.index + match[0].length;
    }
    answer.append(text.slice(from));
    return answer;
  }

  // Puts the text of a screen into element from its character from on: a block for each answer
  // read with what the program wrote after it, in groups of blocks, so that a new answer lays
  // out only its own block and group.
  const group_size = 64;
  function put_screen(element, result, from) {
    const { text, typed } = result;
    let block = from === 0 ? null : element.lastElementChild.lastElementChild;
    // The first echo that ends after from: the new ones are at the end.
    let next = typed.length;
    while (next > 0 && typed[next - 1][1] > from) --next;
    for (let at = from; at < text.length; ) {
      const echo = next < typed.length && typed[next][0] <= at;
      if (block === null || (echo && typed[next][0] === at && text[at - 1] === "\n")) {
        let group = element.lastElementChild;
        if (group === null || group.childElementCount === group_size) {
          group = document.createElement("span");
          group.className = "turns";
          element.append(group);
        }
        block = document.createElement("span");
        block.className = "turn";
        group.append(block);
      }
      if (echo) {
        block.append(typed_answer(text.slice(at, typed[next][1])));
        at = typed[next++][1];
      } else {
        const end = next < typed.length ? typed[next][0] : text.length;
        block.append(text.slice(at, end));
        at = end;
      }
    }
  }

  // The screen in element (the page's <pre>), empty at first:
  //   show(result) shows the screen of a run (run.js's screen_of), only its new end where it
  //     grew from the one shown, and returns the text that it added (the whole, where it did not
  //     grow);
  //   text() is the text shown;
  //   to_end() scrolls it to its end, where it stays while its size changes (the on-screen
  //     keyboard, a turned phone), the last answer's result just above the question, unless the
  //     player scrolls back to read.
  function screen_in(element) {
    let shown = "";
    let at_end = true;
    const to_end = () => {
      element.scrollTop = element.scrollHeight;
      at_end = true;
    };
    element.addEventListener("scroll", () => {
      at_end = element.scrollTop + element.clientHeight >= element.scrollHeight - 2;
    });
    new ResizeObserver(() => {
      if (at_end) to_end();
    }).observe(element);

    function show(result) {
      const from = result.text.startsWith(shown) ? shown.length : 0;
      if (from === 0) element.textContent = "";
      put_screen(element, result, from);
      shown = result.text;
      return shown.slice(from);
    }
    return { show, text: () => shown, to_end };
  }

  // The console fills the height that the browser shows of the page: its visual viewport, less
  // than the window while the on-screen keyboard is up, as a zoom with two fingers leaves it.
  function fit_to_view() {
    const view = window.visualViewport;
    if (!view) return;
    const fit = () =>
      document.documentElement.style.setProperty("--visible-height", `${view.height * view.scale}px`);
    view.addEventListener("resize", fit);
    fit();
  }

  window.dankeshi_screen = { screen_in, fit_to_view };
})();
