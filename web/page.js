// The page: the input line that takes the answers and the buttons around it, below the screen
// that the program writes (screen.js), laid out as a console at the bottom of what the browser
// shows. The answers of the session live in the link (fragment.js); each change runs the
// dialogue again over all of them (run.js) and shows what is new on the screen, with the
// question that the dialogue waits at, and the answers it offers there, at the input line.
(function () {
  "use strict";

  const element = (id) => document.getElementById(id);
  const status = element("status");

  // Says that the page cannot play, in its own words (index.html); run.js does the same for any
  // failure that this script does not see, this script's own included.
  function failed(error) {
    status.textContent = status.dataset.failed;
    status.className = "failed";
    document.body.dataset.ready = "failed";
    console.error(error);
  }

  // The page's other scripts, each of which a missing or damaged file leaves out.
  if (
    typeof dankeshi_fragment !== "object" ||
    typeof dankeshi_paste !== "object" ||
    typeof dankeshi_screen !== "object" ||
    typeof dankeshi_run !== "object" ||
    typeof dankeshi_program !== "function"
  ) {
    failed(new Error("a script of the page did not load"));
    return;
  }

  const session = dankeshi_fragment;
  const paste = dankeshi_paste;
  const screen = dankeshi_screen.screen_in(element("screen"));
  dankeshi_screen.fit_to_view();
  const news = element("news");
  const notice = element("notice");
  const question = element("question");
  const asked_text = element("asked");
  const choices = element("choices");
  const offered_buttons = element("offered");
  const form = element("answer-form");
  const input = element("answer");
  const buttons = {
    enter: element("enter"),
    keyboard: element("keyboard"),
    undo: element("undo"),
    restart: element("restart"),
    copy: element("copy"),
  };

  // The page's own messages.
  const { answers: most_answers, characters: most_characters } = session.limits;
  const messages = {
    ask: "答え",
    ended: "終わりました。「最初から」でもう一度始められます。",
    stopped: "止まりました（画面の最後の行を見てください）。「最初から」でやり直せます。",
    // The rest of the session that the link, or the tab (where), brings is damaged or too long.
    damaged: (where) => `${where}の途中から先は壊れていて読めませんでした。読めたところまでの答えを表示しています。`,
    too_long: (where) =>
      `${where}が長すぎるため、初めの答え（最大 ${most_answers} 個・${most_characters} 文字）だけを読みました。`,
    link: "リンク",
    tab: "このタブに保存していた答え",
    shortened: (read, whole) =>
      `このリンクには答え ${whole} 個のうち初めの ${read} 個だけが入っています。残りは、リンクを作ったタブにだけあります。`,
    refused: `長すぎるため入れませんでした。一回の計算に入れられるのは答え ${most_answers} 個・合わせて ${most_characters} 文字までです。`,
    unreadable: "読めない文字（対のないサロゲート）があるため、入れませんでした。",
    unreadable_pasted: (entered) => `読めない文字（対のないサロゲート）の前の ${entered} 行だけを答えにしました。`,
    not_run: "メモリーが足りず、計算できませんでした。",
    kept_in_tab:
      "答えが多すぎてリンクに入りきらないため、このタブに保存しています。再読み込みしても続きから使えますが、リンクをコピーや共有しても途中までしか戻りません。",
    in_long_link:
      "答えが多すぎてふつうのリンクに入りきらず、このタブにも保存できないため、とても長いリンクにしています。再読み込みしても続きから使えますが、共有するには長すぎるかもしれません。",
    not_kept: "答えをリンクに入れられませんでした。再読み込みすると、この答えの前に戻ることがあります。",
    copied: "画面をコピーしました（プログラムの画面のとおりで、入力した答えに印はありません）。",
    not_copied: "コピーできませんでした。画面を選んでコピーしてください。",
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
  let asked = ""; // the question at the input line, "" once the session has ended (none is named)
  let offered = "[]"; // the answers offered there, as JSON
  let ended = false;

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

  // The session that the address brings: the one kept in the tab for it, or its answers; with
  // the message that says why the rest was not read (read_fragment, kept_session), if any.
  function from_address() {
    const link = location.hash.slice(1);
    const kept = session.kept_session(storage, location.pathname, link);
    const read = kept ?? session.read_fragment(link);
    const where = kept ? messages.tab : messages.link;
    const said = {
      "": "",
      damaged: messages.damaged(where),
      "too long": messages.too_long(where),
      shortened: messages.shortened(read.answers.length, read.whole),
    }[read.unread];
    return { answers: read.answers, unread: said };
  }

  // The answers offered at the question waiting, as buttons: what each means, and the answer
  // itself where it is one to type (「紅魔郷 (6)」, 「終了」 for the empty line).
  function offer(answers_offered) {
    const listed = JSON.stringify(answers_offered);
    if (listed === offered) return;
    offered = listed;
    offered_buttons.replaceChildren(
      ...answers_offered.map(({ line, meaning }) => {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = line === "" ? meaning : `${meaning} (${line})`;
        button.addEventListener("click", () => guarded(() => enter([line], "typed")));
        return button;
      }),
    );
    // The input's name: the question with its choices, as the screen shows them around it.
    choices.textContent = answers_offered
      .filter(({ line }) => line !== "")
      .map(({ line, meaning }) => ` ${meaning} (${line})`)
      .join("");
  }

  // Shows the screen of a session run over the answers to, which become the session's as far as the
  // program read them: only its new end where it grew. how says what changed: "typed" (the screen
  // reader hears the new lines), "pasted", "undone", "restarted" (it hears a short summary) or
  // "address"; for a paste, pasted tells how many lines, and before the answers there were before
  // them; for an address, unread says why the rest of the session it brings was not read, and the
  // address is then left as it is, so that nothing of it is lost until the session changes. Throws
  // nothing: the answers are readable text, and what the browser may refuse (the tab's storage, the
  // address) is said.
  function show(result, to, how, { pasted = 0, before = 0, unread = "" } = {}) {
    // The answers after the one that ended the session are never read: they are left out.
    answers = result.read < to.length ? to.slice(0, result.read) : to;
    const added = screen.show(result);
    ended = result.ended;
    if (!ended) say("");
    else if (result.stopped) say(messages.stopped, "ended");
    else say(messages.ended, "ended");

    const earlier = asked;
    asked = result.question;
    asked_text.textContent = asked || messages.ask;
    offer(result.offered);
    question.classList.toggle("changed", earlier !== "" && asked !== "" && asked !== earlier);
    // What the program wrote after the last answer. Where it has just written the question, just
    // above, the label does not show it again; it names the input all the same.
    const { typed } = result;
    const written = result.text.slice(typed.length === 0 ? 0 : typed[typed.length - 1][1]);
    question.classList.toggle("on-screen", ended || ("\n" + written).includes("\n" + asked + "\n"));
    news.textContent = heard(how, how === "typed" ? written : added, pasted, answers.length - before);

    for (const control of [input, buttons.enter, buttons.keyboard]) control.disabled = ended;
    buttons.undo.disabled = answers.length === 0;
    buttons.restart.disabled = answers.length === 0;
    buttons.copy.disabled = false;
    notice.textContent = unread || keep();
    // Last, once everything around the screen that takes room has its size.
    screen.to_end();
  }

  // What the screen reader hears of a change: after an answer typed, the new lines, what the
  // program wrote after it; at the start, the opening screen; a short summary and the question
  // now waiting after anything else, or where the new lines are long.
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

  // Runs the dialogue over the answers; where it cannot (no memory left for them), says so and
  // returns null, having changed nothing.
  function screen_of(to) {
    try {
      return program.screen_of(to);
    } catch (error) {
      notice.textContent = messages.not_run;
      console.error(error);
      return null;
    }
  }

  // Runs a handler; an error that nothing expected leaves the page as the handler left it, which
  // changes nothing before it has the new screen, and is reported to the console.
  function guarded(handler) {
    try {
      handler();
    } catch (error) {
      console.error(error);
    }
  }

  // Enters lines as answers, in order. Once one of them ends the session, those after it are
  // left out, as the program never reads them. A session that would grow beyond the limits is
  // refused, the lines left where they were; returns whether they were entered.
  function enter(lines, how) {
    if (ended || program === null) return false;
    const room = session.room_for(answers, lines);
    const to = answers.concat(lines.slice(0, room));
    const result = screen_of(to);
    if (result === null) return false;
    // Lines beyond the room are fine where the session ends before them.
    if (room < lines.length && !result.ended) {
      notice.textContent = messages.refused;
      return false;
    }
    show(result, to, how, { pasted: lines.length, before: answers.length });
    if (!ended) input.focus();
    else buttons.restart.focus();
    return true;
  }

  function change(to, how) {
    const result = screen_of(to);
    if (result === null) return;
    show(result, to, how);
    input.focus();
  }

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    guarded(() => {
      if (session.readable([input.value]) === 0) notice.textContent = messages.unreadable;
      else if (enter([input.value], "typed")) input.value = "";
    });
  });

  // Escape clears the input line.
  input.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" || input.value === "") return;
    event.preventDefault();
    input.value = "";
  });

  // A paste of several lines enters each as an answer; the text around the cursor joins the
  // first and the last of them. A paste that would make the session too long is refused; one
  // that holds unreadable text enters the lines before it.
  input.addEventListener("paste", (event) => {
    const lines = lines_of_paste(event.clipboardData.getData("text/plain"));
    const readable = session.readable(lines);
    if (lines.length === 1 && readable === 1) {
      if (session.room_for(answers, lines) === 1) return; // the browser puts it in the input line
      event.preventDefault();
      notice.textContent = messages.refused;
      return;
    }
    event.preventDefault();
    guarded(() => {
      if (readable === 0) {
        notice.textContent = messages.unreadable;
      } else if (readable < lines.length) {
        // The text after the cursor joined the last line, which is not entered: it stays.
        const after = input.value.slice(input.selectionEnd);
        if (enter(lines.slice(0, readable), "pasted")) {
          input.value = after;
          notice.textContent = messages.unreadable_pasted(readable);
        }
      } else if (enter(lines, "pasted")) {
        input.value = "";
      }
    });
  });

  function lines_of_paste(text) {
    const lines = paste.lines_of(text);
    lines[0] = input.value.slice(0, input.selectionStart) + lines[0];
    lines[lines.length - 1] += input.value.slice(input.selectionEnd);
    return lines;
  }

  // A phone shows a number pad for the answers; this button switches to a keyboard of letters.
  buttons.keyboard.addEventListener("click", () => {
    const letters = buttons.keyboard.getAttribute("aria-pressed") !== "true";
    buttons.keyboard.setAttribute("aria-pressed", String(letters));
    input.inputMode = letters ? "text" : "numeric";
    input.focus();
  });

  buttons.undo.addEventListener("click", () => guarded(() => change(answers.slice(0, -1), "undone")));
  buttons.restart.addEventListener("click", () => guarded(() => change([], "restarted")));

  buttons.copy.addEventListener("click", async () => {
    say((await copy(screen.text())) ? messages.copied : messages.not_copied);
    if (!input.disabled) input.focus();
  });

  // Puts text on the clipboard; returns whether it could.
  async function copy(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch {
      // No clipboard API here (an older browser, or a page not in a secure context): the text
      // is copied the old way, from a text area that holds it exactly.
      const holder = document.createElement("textarea");
      holder.value = text;
      holder.setAttribute("readonly", "");
      holder.className = "visually-hidden";
      document.body.append(holder);
      holder.select();
      const copied = document.execCommand("copy");
      holder.remove();
      return copied;
    }
  }

  // The session the address brings, at loading, after a link edited by hand, and with the
  // browser's back and forward between fragments.
  function open_address() {
    const read = from_address();
    const result = screen_of(read.answers);
    if (result === null) return;
    show(result, read.answers, "address", { unread: read.unread });
  }

  window.addEventListener("hashchange", () => {
    if (program !== null) guarded(open_address);
  });

  dankeshi_run.load(dankeshi_program).then((loaded) => {
    program = loaded;
    open_address();
    // For bench/web_bench.mjs: the time from loading the page to its first screen.
    performance.mark("dankeshi-first-screen");
    if (!ended) input.focus();
    document.body.dataset.ready = "true";
  }, failed);
})();
