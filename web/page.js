// The page: the screen that the program writes, the input line that takes the answers, and the
// buttons around them. The answers of the session live in the link (fragment.js); each change
// runs the dialogue again over all of them (run.js) and shows what is new on the screen, with
// the question that the dialogue waits at above the input line.
(function () {
  "use strict";

  const session = dankeshi_fragment;
  const paste = dankeshi_paste;
  const element = (id) => document.getElementById(id);
  const screen = element("screen");
  const news = element("news");
  const status = element("status");
  const notice = element("notice");
  const question = element("question");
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

  // The page's own messages.
  const messages = {
    ask: "答え",
    ended: "終わりました。「最初から」でもう一度始められます。",
    stopped: "止まりました（画面の最後の行を見てください）。「最初から」でやり直せます。",
    damaged: "リンクの途中から先は壊れていて読めませんでした。読めたところまでの答えを表示しています。",
    link_too_long: `リンクが長すぎるため、初めの答え（最大 ${session.limits.answers} 個・${session.limits.characters} 文字）だけを読みました。`,
    refused: `長すぎるため入れませんでした。一回の計算に入れられるのは答え ${session.limits.answers} 個・合わせて ${session.limits.characters} 文字までです。`,
    kept_in_tab:
      "答えが多すぎてリンクに入りきらないため、このタブに保存しています。再読み込みしても続きから使えますが、リンクをコピーや共有しても途中までしか戻りません。",
    in_long_link:
      "答えが多すぎてふつうのリンクに入りきらず、このタブにも保存できないため、とても長いリンクにしています。再読み込みしても続きから使えますが、共有するには長すぎるかもしれません。",
    not_kept: "答えをリンクに入れられませんでした。再読み込みすると、この答えの前に戻ることがあります。",
    copied: "画面をコピーしました。",
    not_copied: "コピーできませんでした。画面を選んでコピーしてください。",
    loading: "読み込み中…",
    load_failed:
      "計算プログラムを読み込めませんでした。ページを再読み込みしてください。直らないときは、ブラウザーを最新にするか、別のブラウザーで開いてください。",
    undone: "一つ戻しました。",
    restarted: "最初からにしました。",
    opened: (count) => `リンクから答えを ${count} 個読みました。`,
    pasted: (lines, entered) =>
      lines === entered
        ? `${lines} 行を貼り付けました。`
        : `${lines} 行を貼り付けました（答えになったのは、終わりまでの ${entered} 行です）。`,
    next: (asked) => `次の質問：${asked}`,
  };

  // Where a reload finds a session too long for its link: the tab's own storage, where the
  // browser gives one (it may refuse, from the disk or with storage turned off).
  const storage = (() => {
    try {
      return window.sessionStorage;
    } catch {
      return null;
    }
  })();

  let program = null;
  let answers = [];
  let shown = ""; // the text on the screen
  let asked = ""; // the question at the input line, "" once the session has ended
  let ended = false;
  // Why the rest of the address was not read; until the session changes, the address is left
  // as it is, so that nothing of it is lost.
  let unread = "";

  function say(text, kind) {
    status.textContent = text;
    status.className = kind || "";
  }

  // Puts fragment in the address without a new history entry; false where the browser refuses.
  function put_address(fragment) {
    const here = location.pathname + location.search;
    try {
      history.replaceState(null, "", fragment === "" ? here : here + "#" + fragment);
      return true;
    } catch {
      return false;
    }
  }

  // Puts the session in the address. Where the link cannot hold it all, the address has the
  // answers that fit and the tab's storage the whole; where the tab cannot keep it, the address
  // has the whole, long as it is. Returns the message for the player, if any.
  function keep() {
    const link = session.link_of(answers);
    if (link.whole) {
      session.forget_session(storage);
      return put_address(link.fragment) ? "" : messages.not_kept;
    }
    if (
      session.keep_session(storage, location.pathname, link.fragment, answers) &&
      put_address(link.fragment)
    ) {
      return messages.kept_in_tab;
    }
    session.forget_session(storage);
    return put_address(session.fragment_of(answers)) ? messages.in_long_link : messages.not_kept;
  }

  // The session that the address brings: the one kept in the tab for it, or its answers.
  function from_address() {
    const link = location.hash.slice(1);
    const kept = session.kept_session(storage, location.pathname, link);
    if (kept !== null) return { answers: kept, unread: "" };
    return session.read_fragment(link);
  }

  // Characters that show nothing of themselves, or change how the text around them shows (a
  // right-to-left override turns 0002 into what looks like 2000): in a typed answer, each is
  // shown by its code.
  const unseen = /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/gu;

  // A typed answer as it shows on the screen: apart from what the program wrote, its unseen
  // characters by their codes; its text stays the text of the screen.
  function typed_answer(text) {
    const answer = document.createElement("span");
    answer.className = text === "\n" ? "typed blank" : "typed";
    let from = 0;
    for (const match of text.matchAll(unseen)) {
      if (match[0] === "\n" || match[0] === "\t") continue;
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

  // Puts the text of a screen from its character from on: a block for each answer read with
  // what the program wrote after it, in groups of blocks, so that a new answer lays out only its
  // own block and group.
  const group_size = 64;
  function put_screen(result, from) {
    const { text, typed } = result;
    let block = from === 0 ? null : screen.lastElementChild.lastElementChild;
    // The first echo that ends after from: the new ones are at the end.
    let next = typed.length;
    while (next > 0 && typed[next - 1][1] > from) --next;
    for (let at = from; at < text.length; ) {
      const echo = next < typed.length && typed[next][0] <= at;
      if (block === null || (echo && typed[next][0] === at && text[at - 1] === "\n")) {
        let group = screen.lastElementChild;
        if (group === null || group.childElementCount === group_size) {
          group = document.createElement("span");
          group.className = "turns";
          screen.append(group);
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

  // Shows the screen of the session: only its new end where it grew. how says what changed:
  // "typed" (the screen reader hears the new lines), "pasted", "undone", "restarted" (it hears
  // a short summary) or "address"; for a paste, pasted tells how many lines, and the answers
  // there were before them.
  function show(result, how, pasted = { lines: 0, before: 0 }) {
    // The answers after the one that ended the session are never read: they are left out.
    if (result.read < answers.length) answers = answers.slice(0, result.read);
    const grew = result.text.startsWith(shown);
    if (!grew) screen.textContent = "";
    put_screen(result, grew ? shown.length : 0);
    const added = grew ? result.text.slice(shown.length) : result.text;
    shown = result.text;
    screen.scrollTop = screen.scrollHeight;
    ended = result.ended;
    if (!ended) say("");
    else if (result.status === 0) say(messages.ended, "ended");
    else say(messages.stopped, "ended");

    const before = asked;
    asked = ended ? "" : result.question;
    question.textContent = asked || messages.ask;
    question.classList.toggle("changed", before !== "" && asked !== "" && asked !== before);
    news.textContent = heard(how, added, pasted.lines, answers.length - pasted.before);

    for (const button of [buttons.enter, buttons.yes, buttons.keyboard]) button.disabled = ended;
    input.disabled = ended;
    buttons.undo.disabled = answers.length === 0;
    buttons.restart.disabled = answers.length === 0;
    buttons.copy.disabled = false;
    if (how === "address" && unread !== "") {
      notice.textContent = unread === "damaged" ? messages.damaged : messages.link_too_long;
    } else {
      unread = "";
      notice.textContent = keep();
    }
  }

  // What the screen reader hears of a change: the new lines of the screen after an answer
  // typed, or at the start; a short summary and the question now waiting after anything else,
  // or where the new lines are long.
  function heard(how, added, pasted, entered) {
    const start = how === "address" && answers.length === 0;
    if ((how === "typed" || start) && added.length <= 1000) return added;
    const what = {
      typed: "",
      address: messages.opened(answers.length),
      pasted: messages.pasted(pasted, entered),
      undone: messages.undone,
      restarted: messages.restarted,
    }[how];
    return what + (ended ? status.textContent : messages.next(asked));
  }

  // Enters lines as answers, in order. Once one of them ends the session, those after it are
  // left out, as the program never reads them. A session that would grow beyond the limits is
  // refused, the lines left where they were; returns whether they were entered.
  function enter(lines, how) {
    if (ended || program === null) return false;
    const room = session.room_for(answers, lines);
    const result = program.screen_of(answers.concat(lines.slice(0, room)));
    // Lines beyond the room are fine where the session ends before them.
    if (room < lines.length && !result.ended) {
      notice.textContent = messages.refused;
      return false;
    }
    const before = answers.length;
    answers = answers.concat(lines.slice(0, room));
    show(result, how, { lines: lines.length, before });
    if (!ended) input.focus();
    else buttons.restart.focus();
    return true;
  }

  function change(to, how) {
    answers = to;
    show(program.screen_of(answers), how);
    input.focus();
  }

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    if (enter([input.value], "typed")) input.value = "";
  });

  // Escape clears the input line.
  input.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" || input.value === "") return;
    event.preventDefault();
    input.value = "";
  });

  // A paste of several lines enters each as an answer; the text around the cursor joins the
  // first and the last of them. A paste that would make the session too long is refused.
  input.addEventListener("paste", (event) => {
    const lines = lines_of_paste(event.clipboardData.getData("text/plain"));
    if (lines.length === 1) {
      if (session.room_for(answers, lines) === 1) return; // the browser puts it in the input line
      event.preventDefault();
      notice.textContent = messages.refused;
      return;
    }
    event.preventDefault();
    if (enter(lines, "pasted")) input.value = "";
  });

  function lines_of_paste(text) {
    const lines = paste.lines_of(text);
    lines[0] = input.value.slice(0, input.selectionStart) + lines[0];
    lines[lines.length - 1] += input.value.slice(input.selectionEnd);
    return lines;
  }

  buttons.yes.addEventListener("click", () => enter(["y"], "typed"));

  // A phone shows a number pad for the answers; this button switches to a keyboard of letters.
  buttons.keyboard.addEventListener("click", () => {
    const letters = buttons.keyboard.getAttribute("aria-pressed") !== "true";
    buttons.keyboard.setAttribute("aria-pressed", String(letters));
    input.inputMode = letters ? "text" : "numeric";
    input.focus();
  });

  buttons.undo.addEventListener("click", () => change(answers.slice(0, -1), "undone"));
  buttons.restart.addEventListener("click", () => change([], "restarted"));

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
      if (!copied) {
        say(messages.not_copied);
        back_to_input();
        return;
      }
    }
    say(messages.copied);
    back_to_input();
  });

  function back_to_input() {
    if (!input.disabled) input.focus();
  }

  // The session the address brings, at loading, after a link edited by hand, and with the
  // browser's back and forward between fragments.
  function open_address() {
    const read = from_address();
    answers = read.answers;
    unread = read.unread;
    show(program.screen_of(answers), "address");
  }

  window.addEventListener("hashchange", () => {
    if (program !== null) open_address();
  });

  function failed(error) {
    say(messages.load_failed, "failed");
    document.body.dataset.ready = "failed";
    console.error(error);
  }

  say(messages.loading);
  if (typeof dankeshi_program !== "function") {
    failed(new Error("program.js did not load"));
    return;
  }
  dankeshi_run.load(dankeshi_program).then((loaded) => {
    program = loaded;
    open_address();
    // For bench/web_bench.mjs: the time from loading the page to its first screen.
    performance.mark("dankeshi-first-screen");
    if (!ended) input.focus();
    document.body.dataset.ready = "true";
  }, failed);
})();
