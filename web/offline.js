// Once the page has loaded from a web server, its service worker (service-worker.js) keeps its
// files in the browser, so that it opens and plays later with no network, and its manifest
// lets the browser install it as an app. Opened from the disk it needs neither, and the
// browser could read neither there: the page plays as it is.
//
// A page that the worker serves is the release that the worker keeps, and the host may have a
// newer one by now. The browser looks for it by itself only a second or more after the page
// has stopped loading; the page asks at once, and once the new release's worker has kept its
// files and taken over, says so beside the page's notices, with a button that opens the page
// again as the new release (the session is in the address, and comes back with it).
(function () {
  "use strict";

  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  if (!("serviceWorker" in navigator)) return;
  const workers = navigator.serviceWorker;

  // Where the news of a new release goes: there, empty and out of sight, from the moment a
  // worker serves the page, so that a screen reader hears it when it comes.
  let note = null;
  function prepare_note() {
    note = document.createElement("p");
    note.id = "release";
    note.setAttribute("role", "status");
    note.className = "visually-hidden";
    document.getElementById("notice").after(note);
  }

  function say_new_release() {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = "新しい版で開き直す";
    button.addEventListener("click", () => location.reload());
    note.replaceChildren("新しい版があります。", button);
    note.className = "";
  }

  const returning = workers.controller !== null;
  if (returning) prepare_note();
  // The first worker to serve a page loaded from the host keeps the release it shows; any worker
  // after that is a new release's.
  workers.addEventListener("controllerchange", () => {
    if (note === null) prepare_note();
    else say_new_release();
  });

  window.addEventListener("load", () => {
    // Where the browser refuses (a private window, say), or the host cannot be reached, the page
    // plays as before.
    workers
      .register("service-worker.js")
      .then((registration) => (returning ? registration.update() : undefined))
      .catch(() => {});
  });
})();
