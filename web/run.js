// The link between the page and the program (program.js, the dialogue compiled to WebAssembly):
// hands the program every answer of the session and gives back the screen it writes. Nothing of
// the dialogue is here; the program runs it again over all the answers each time.
(function (global) {
  "use strict";

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // Runs the program over the bytes of input, as a player's lines at a terminal (each echoed
  // where it is read; the dialogue waits once they are used up) or, with terminal false, as a
  // file on standard input. Returns whether the dialogue waits for the next answer, else the
  // exit status; the bytes written; and what the program tells of the run (reading_of).
  // Standard error holds something only after the fatal stop, which alone writes there.
  // Throws a RangeError where the program's memory has no room left for the input.
  function run_bytes(program, input, terminal) {
    const ran = run_if_room(program, input, terminal);
    if (ran === null) throw no_room(input);
    return ran;
  }

  const no_room = (input) => new RangeError(`no memory left for an input of ${input.length} bytes`);

  // run_bytes, or null where the program's memory has no room for the input: its malloc then
  // gives the address 0, where the input would overwrite the program's own data.
  function run_if_room(program, input, terminal) {
    const at = program._malloc(Math.max(input.length, 1));
    if (at === 0) return null;
    let status;
    try {
      program.HEAPU8.set(input, at);
      status = program._dankeshi_session(at, input.length, terminal ? 1 : 0);
    } finally {
      program._free(at);
    }
    // Read only now: the heap may have grown during the run, and with it HEAPU8.
    const written = (stream) => {
      const from = program._dankeshi_written(stream) >>> 0;
      return program.HEAPU8.slice(from, from + (program._dankeshi_written_size(stream) >>> 0));
    };
    return {
      waiting: status === program._dankeshi_awaiting_answer(),
      status,
      output: written(1),
      error: written(2),
      reading: reading_of(program),
    };
  }

  // Loads the program with create (program.js's dankeshi_program) and returns it as the page
  // plays it: run_bytes(input, terminal) and screen_of(answers) as below, each session run on a
  // sound instance. Memory running out leaves the heap of an instance full and torn, so that
  // the same answers could end otherwise than on a fresh one, and a run that threw may have
  // stopped anywhere inside the program: after a run that ended with the fatal stop, or threw,
  // the next run gets a fresh instance. So does an input that finds no room in an instance that
  // earlier runs have used. program.js is linked to start at once, without asynchronous
  // compilation, so that a fresh instance is there on the spot. Throws what create throws.
  async function load(create) {
    const start = () => {
      let started = false;
      const instance = { onRuntimeInitialized: () => (started = true) };
      create(instance);
      if (!started) throw new Error("program.js does not start at once");
      return instance;
    };
    let instance = start();
    const attempt = (input, terminal) => {
      try {
        return run_if_room(instance, input, terminal);
      } catch (error) {
        instance = null;
        throw error;
      }
    };
    const run = (input, terminal) => {
      if (instance === null) instance = start();
      let ran = attempt(input, terminal);
      if (ran === null) {
        instance = start();
        ran = attempt(input, terminal);
        if (ran === null) throw no_room(input);
      }
      if (ran.error.length > 0) instance = null;
      return ran;
    };
    return {
      run_bytes: run,
      screen_of: (answers) => screen_from(run(terminal_input(answers), true), answers),
    };
  }

  // The text of the answers as a terminal receives it: each answer a line.
  function input_of(answers) {
    return answers.map((answer) => answer + "\n").join("");
  }

  // What the program tells of the terminal session it ran last: the question it waits at and
  // the answers that question offers, each a line and what it means (none when the session
  // ended); the lines it began to read; and where it echoed each line read on the screen, as
  // pairs of byte offsets (the first byte, and the byte after the last).
  function reading_of(program) {
    // The UTF-8 text of size bytes at address at.
    const text = (at, size) => {
      const from = at >>> 0;
      return decoder.decode(program.HEAPU8.subarray(from, from + (size >>> 0)));
    };
    const offered = [];
    for (let answer = 0; answer < program._dankeshi_offered_count() >>> 0; ++answer) {
      const part = (part) =>
        text(program._dankeshi_offered(answer, part), program._dankeshi_offered_size(answer, part));
      offered.push({ line: part(0), meaning: part(1) });
    }
    const echoes = (program._dankeshi_echoes() >>> 0) / 4;
    return {
      question: text(program._dankeshi_question(), program._dankeshi_question_size()),
      offered,
      lines_read: program._dankeshi_lines_read() >>> 0,
      echoes: program.HEAPU32.slice(echoes, echoes + 2 * (program._dankeshi_echo_count() >>> 0)),
    };
  }

  // The number of answers in which the program began to read lines: an answer is one line, or
  // more where it holds line feeds (a link can carry them).
  function answers_holding(answers, lines) {
    let count = 0;
    for (; count < answers.length && lines > 0; ++count) {
      const answer = answers[count];
      for (let at = answer.indexOf("\n"); at >= 0; at = answer.indexOf("\n", at + 1)) --lines;
      --lines;
    }
    return count;
  }

  const terminal_input = (answers) => encoder.encode(input_of(answers));

  // Returns the screen of a session with these answers: its text, whether the dialogue has
  // ended (the blank line, or a fatal stop), whether it stopped (the fatal stop), and its status;
  // the question it waits at and the answers offered there; how many of the answers it read
  // (those after the one that ended it, never); and where on the screen the answers read were
  // echoed, as [first, end) ranges of the text. Standard error, which only the fatal stop writes
  // as the last thing of a run, ends the screen as at a terminal.
  function screen_of(program, answers) {
    return screen_from(run_bytes(program, terminal_input(answers), true), answers);
  }

  // The screen of a terminal session that ran over answers.
  function screen_from(ran, answers) {
    const { output, reading } = ran;
    const text = decoder.decode(output) + decoder.decode(ran.error);
    // Where the echoes lie in the text: the bytes before each, counted in the units of a
    // JavaScript string, one for each character of UTF-8 and two for one of four bytes (beyond
    // the BMP). The screen is UTF-8 throughout: the program's texts and the lines it was given.
    const typed = [];
    let units = 0;
    let at = 0;
    const unit_at = (byte) => {
      for (; at < byte; ++at) {
        const lead = output[at];
        if ((lead & 0xc0) !== 0x80) units += lead >= 0xf0 ? 2 : 1;
      }
      return units;
    };
    for (let echo = 0; echo < reading.echoes.length; echo += 2) {
      typed.push([unit_at(reading.echoes[echo]), unit_at(reading.echoes[echo + 1])]);
    }
    return {
      text,
      ended: !ran.waiting,
      stopped: ran.error.length > 0,
      status: ran.status,
      question: reading.question,
      offered: reading.offered,
      read: answers_holding(answers, reading.lines_read),
      typed,
    };
  }

  // Once every file of the page has loaded (the window's load event), a page that has not started
  // playing has failed: one of its files is missing or damaged, or threw. It says so in its own
  // words (index.html), whichever file it was; page.js does the same where this one is missing.
  function watch_loading(window) {
    window.addEventListener("load", () => {
      const { body } = window.document;
      if (body.dataset.ready) return;
      const status = window.document.getElementById("status");
      status.textContent = status.dataset.failed;
      status.className = "failed";
      body.dataset.ready = "failed";
    });
  }

  const run = { run_bytes, screen_of, load, input_of };
  if (typeof module === "object" && module.exports) {
    module.exports = run;
  } else {
    global.dankeshi_run = run;
    watch_loading(global);
  }
})(this);
