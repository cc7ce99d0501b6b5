// node .ci/workflow-commands.mjs WORKFLOW...: checks what the workflow files have the host run, since they
// cannot run here. Each job's steps may use only the host's own actions (actions/...), pinned
// by the full commit of a version and naming that version in a comment
// (`uses: actions/NAME@<40 hex digits> # vX.Y.Z`); each run: is one line, and either a command
// that CI runs here too (a line of .ci/run or of a script it runs holds it) or one of the few
// host-only commands below.
// No secret beyond the token that the host gives, and every job has its permissions set, in
// the job or for the whole workflow. Prints each finding and exits with 1 if there is one.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
// The YAML reader is pinned with the page's other tools in web/package.json (npm ci in web/).
const { parse } = createRequire(join(root, "web", "package.json"))("yaml");

// The scripts of CI here: .ci/run, and those that it runs. Their lines of commands, without
// comments and without the text of here-documents (data, such as the cases of .ci/workflows).
const ci_scripts = [
  ".ci/run",
  ".ci/reproducible",
  ".ci/release",
  ".ci/workflows",
  ".ci/host-workspace",
];
function command_lines(script) {
  const lines = [];
  let here_end = null;
  for (const line of readFileSync(join(root, script), "utf8").split("\n")) {
    if (here_end !== null) {
      if (line === here_end) here_end = null;
      continue;
    }
    const trimmed = line.trim();
    if (trimmed === "" || trimmed.startsWith("#")) continue;
    lines.push(trimmed);
    const here = trimmed.match(/<<-?\s*['"]?(\w+)['"]?/);
    if (here) here_end = here[1];
  }
  return lines;
}
const ci_lines = ci_scripts.flatMap(command_lines);

// What only the host runs, and why nothing here does.
const host_only = new Map([
  [
    "apt-get update && apt-get install -y --no-install-recommends ca-certificates git",
    "a bare debian:12 container needs git before the checkout; CI here starts in a clone",
  ],
]);

const pinned_form = "actions/NAME@<full commit> # vX.Y.Z";
const findings = [];
for (const file of process.argv.slice(2)) {
  const text = readFileSync(file, "utf8");
  const workflow = parse(text);
  const say = (where, what) => findings.push(`${file}: ${where}: ${what}`);
  // The actions of the lines in the pinned form; a step's uses: must be one of them.
  const pinned_uses = new Set(
    [...text.matchAll(/^\s*(?:- )?uses: (actions\/[a-z-]+@[0-9a-f]{40}) # v\d+\.\d+\.\d+$/gm)].map(
      (match) => match[1],
    ),
  );
  for (const [, secret] of text.matchAll(/secrets\.([A-Za-z_]+)/g)) {
    say("secrets", `secrets.${secret}: the host's token (github.token) is the only secret`);
  }
  for (const [name, job] of Object.entries(workflow?.jobs ?? {})) {
    if (job.permissions === undefined && workflow.permissions === undefined) {
      say(`job ${name}`, "no permissions set, so it gets the repository's defaults");
    }
    for (const [index, step] of (job.steps ?? []).entries()) {
      const where = `job ${name}, step ${index + 1}`;
      if (step.uses !== undefined && !pinned_uses.has(step.uses)) {
        say(where, `uses ${step.uses}: only actions/... of the host, as ${pinned_form}`);
      }
      if (step.run === undefined) continue;
      const command = String(step.run).trim();
      if (command.includes("\n")) {
        say(where, "a run: of more than one line; put the commands in a script under .ci/");
      } else if (host_only.has(command)) {
        console.log(`${file}: ${where}: host only (${host_only.get(command)}): ${command}`);
      } else if (command === ".ci/run" || ci_lines.some((line) => line.includes(command))) {
        console.log(`${file}: ${where}: CI runs it here too: ${command}`);
      } else {
        say(where, `${command}: no script of CI here runs it (${ci_scripts.join(", ")})`);
      }
    }
  }
}
for (const finding of findings) console.error(finding);
process.exit(findings.length === 0 ? 0 : 1);
