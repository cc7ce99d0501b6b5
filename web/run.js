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

  // Returns the screen of a session with these answers: its text, whether the dialogue has
  // ended (the blank line, or a fatal stop), and its status. Standard error, which only the
  // fatal stop writes as the last thing of a run, ends the screen as at a terminal.
  function screen_of(program, answers) {
    const ran = run_bytes(program, encoder.encode(input_of(answers)), true);
    return {
      text: decoder.decode(ran.output) + decoder.decode(ran.error),
      ended: ran.status !== awaiting_answer,
      status: ran.status,
    };
  }

  const run = { run_bytes, screen_of, input_of, awaiting_answer };
  if (typeof module === "object" && module.exports) module.exports = run;
  else global.dankeshi_run = run;
})(this);
