// The page: the screen that the program writes, the input line that takes the answers, and the
// buttons around them. The answers of the session live in the link (fragment.js); each change
// runs the dialogue again over all of them (run.js) and shows what is new on the screen.
(function () {
  "use strict";

  const { fragment_of, answers_of, lines_of } = dankeshi_fragment;
  const element = (id) => document.getElementById(id);
  const screen = element("screen");
  const news = element("news");
  const status = element("status");
  const form = element("answer-form");
  const input = element("answer");
  const buttons = {
    enter: element("enter"),
    yes: element("yes"),
    keyboard: element("keyboard"),
    undo: element("undo"),
    restart: element("restart"),
    copy: element("copy"),
  };

  let program = null;
  let answers = answers_of(location.hash);
  let shown = ""; // the text on the screen
  let ended = false;

  function say(text, kind) {
    status.textContent = text;
    status.className = kind || "";
  }

  // Puts the session in the link without a new history entry. A session too long for a link
  // (lines of megabytes) plays on without one.
  function keep_in_link() {
    const fragment = fragment_of(answers);
    const here = location.pathname + location.search;
    try {
      history.replaceState(null, "", fragment === "" ? here : here + "#" + fragment);
    } catch {
      history.replaceState(null, "", here);
    }
  }

  // Runs the dialogue over the answers and shows its screen: only the new end when the screen
  // grew, which is what the screen reader hears too.
  function show() {
    const result = program.screen_of(answers);
    if (result.text.startsWith(shown)) {
      const added = result.text.slice(shown.length);
      if (added !== "") screen.append(added);
      news.textContent = added;
    } else {
      screen.textContent = result.text;
      news.textContent = "";
    }
    shown = result.text;
    screen.scrollTop = screen.scrollHeight;
    ended = result.ended;
    if (!ended) say("");
    else if (result.status === 0) say("終わりました。「最初から」でもう一度始められます。", "ended");
    else say("止まりました（画面の最後の行を見てください）。「最初から」でやり直せます。", "ended");
    for (const button of [buttons.enter, buttons.yes, buttons.keyboard]) button.disabled = ended;
    input.disabled = ended;
    buttons.undo.disabled = answers.length === 0;
    buttons.restart.disabled = answers.length === 0;
    buttons.copy.disabled = false;
    keep_in_link();
    return result;
  }

  // Enters lines as answers, in order. Once one of them ends the session, those after it are
  // left out, as the program would never read them. A session that has ended stays ended
  // whatever follows, so the answer that ends it is found by halving: a few runs of the
  // dialogue, not one for each line pasted.
  function enter(lines) {
    if (ended || program === null) return;
    const before = answers.length;
    answers = answers.concat(lines);
    if (show().ended && lines.length > 1) {
      let waiting = before; // the most answers known to leave the session waiting
      let ending = answers.length; // the fewest known to end it
      while (ending - waiting > 1) {
        const count = Math.floor((waiting + ending) / 2);
        if (program.screen_of(answers.slice(0, count)).ended) ending = count;
        else waiting = count;
      }
      if (ending < answers.length) {
        answers = answers.slice(0, ending);
        show();
      }
    }
    if (!ended) input.focus();
    else buttons.restart.focus();
  }

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    const answer = input.value;
    input.value = "";
    enter([answer]);
  });

  // A paste of several lines enters each as an answer; the text around the cursor joins the
  // first and the last of them.
  input.addEventListener("paste", (event) => {
    const lines = lines_of(event.clipboardData.getData("text/plain"));
    if (lines.length < 2) return;
    event.preventDefault();
    lines[0] = input.value.slice(0, input.selectionStart) + lines[0];
    lines[lines.length - 1] += input.value.slice(input.selectionEnd);
    input.value = "";
    enter(lines);
  });

  buttons.yes.addEventListener("click", () => enter(["y"]));

  // A phone shows a number pad for the answers; this button switches to a keyboard of letters.
  buttons.keyboard.addEventListener("click", () => {
    const letters = buttons.keyboard.getAttribute("aria-pressed") !== "true";
    buttons.keyboard.setAttribute("aria-pressed", String(letters));
    input.inputMode = letters ? "text" : "numeric";
    input.focus();
  });

  buttons.undo.addEventListener("click", () => {
    answers = answers.slice(0, -1);
    show();
    input.focus();
  });

  buttons.restart.addEventListener("click", () => {
    answers = [];
    show();
    input.focus();
  });

  buttons.copy.addEventListener("click", async () => {
    try {
      await navigator.clipboard.writeText(shown);
    } catch {
      // No clipboard API here (an older browser, or a page not in a secure context): the text
      // is copied the old way, from a text area that holds it exactly.
      const holder = document.createElement("textarea");
      holder.value = shown;
      holder.setAttribute("readonly", "");
      holder.className = "visually-hidden";
      document.body.append(holder);
      holder.select();
      const copied = document.execCommand("copy");
      holder.remove();
      buttons.copy.focus();
      if (!copied) {
        say("コピーできませんでした。画面を選んでコピーしてください。");
        return;
      }
    }
    say("画面をコピーしました。");
  });

  // A link edited by hand, or the browser's back and forward between fragments.
  window.addEventListener("hashchange", () => {
    if (program === null) return;
    answers = answers_of(location.hash);
    show();
  });

  say("読み込み中…");
  dankeshi_run.load(dankeshi_program).then(
    (loaded) => {
      program = loaded;
      show();
      // For bench/web_bench.mjs: the time from loading the page to its first screen.
      performance.mark("dankeshi-first-screen");
      if (!ended) input.focus();
      document.body.dataset.ready = "true";
    },
    (error) => say("プログラムを読み込めませんでした: " + error),
  );
})();
