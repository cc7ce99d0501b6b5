// dankeshi-utf8 made of the page's program: standard input read to its end and handed to the
// dialogue as a file, as a pipe gives it to the console program; what the dialogue writes goes
// to standard output and standard error, and its status is the exit status. The native
// end-to-end suite runs against this (tests.cmake), with DANKESHI_WEB_PROGRAM naming program.js.
import { createRequire } from "node:module";
import { writeSync } from "node:fs";
import { dirname, join } from "node:path";

const require = createRequire(import.meta.url);
// run.js as the site has it, beside program.js.
const run = require(join(dirname(process.env.DANKESHI_WEB_PROGRAM), "run.js"));
const create = require(process.env.DANKESHI_WEB_PROGRAM);

const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const program = await create();
const ran = run.run_bytes(program, new Uint8Array(Buffer.concat(chunks)), false);

function write_all(fd, bytes) {
  for (let at = 0; at < bytes.length; ) at += writeSync(fd, bytes, at);
}
write_all(1, ran.output);
write_all(2, ran.error);
process.exitCode = ran.status;
