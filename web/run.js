// The link between the page and the program (program.js, the dialogue compiled to WebAssembly):
// hands the program every answer of the session and gives back the screen it writes. Nothing of
// the dialogue is here; the program runs it again over all the answers each time.
(function (global) {
  "use strict";

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // What dankeshi_session returns while the dialogue waits for the next answer.
  const awaiting_answer = -1;

  // Runs the program over the bytes of input, as a player's lines at a terminal (each echoed
  // where it is read; the dialogue waits once they are used up) or, with terminal false, as a
  // file on standard input. Returns the exit status (-1: waiting) and the bytes written.
  function run_bytes(program, input, terminal) {
    const at = program._malloc(Math.max(input.length, 1));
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
    return { status, output: written(1), error: written(2) };
  }

  // The text of the answers as a terminal receives it: each answer a line.
  function input_of(answers) {
    return answers.map((answer) => answer + "\n").join("");
  }

  // What the program tells of the terminal session it ran last: the question it waits at (empty
  // when the session ended), the lines it began to read, and where it echoed each line read on
  // the screen, as pairs of byte offsets (the first byte, and the byte after the last).
  function reading_of(program) {
    const question = program._dankeshi_question() >>> 0;
    const echoes = (program._dankeshi_echoes() >>> 0) / 4;
    return {
      question: decoder.decode(
        program.HEAPU8.subarray(question, question + (program._dankeshi_question_size() >>> 0)),
      ),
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

  // Returns the screen of a session with these answers: its text, whether the dialogue has
  // ended (the blank line, or a fatal stop), and its status; the question it waits at; how many
  // of the answers it read (those after the one that ended it, never); and where on the screen
  // the answers read were echoed, as [first, end) ranges of the text. Standard error, which only
  // the fatal stop writes as the last thing of a run, ends the screen as at a terminal.
  function screen_of(program, answers) {
    const ran = run_bytes(program, encoder.encode(input_of(answers)), true);
    const reading = reading_of(program);
    const output = ran.output;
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
      ended: ran.status !== awaiting_answer,
      status: ran.status,
      question: reading.question,
      read: answers_holding(answers, reading.lines_read),
      typed,
    };
  }

  const run = { run_bytes, screen_of, input_of, awaiting_answer };
  if (typeof module === "object" && module.exports) module.exports = run;
  else global.dankeshi_run = run;
})(this);
