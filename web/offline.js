// Once the page has loaded from a web server, its service worker (service-worker.js) keeps its
// files in the browser, so that it opens and plays later with no network, and its manifest
// lets the browser install it as an app. Opened from the disk it needs neither, and the
// browser could read neither there: the page plays as it is.
(function () {
  "use strict";

  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  if (!("serviceWorker" in navigator)) return;
  window.addEventListener("load", () => {
    // Where the browser refuses (a private window, say), the page plays as before, online.
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
  });
})();
