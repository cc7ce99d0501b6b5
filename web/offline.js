// Once the page has loaded from a web server, its service worker (service-worker.js) keeps its
// files in the browser, so that it opens and plays later with no network. Opened from the disk
// there is no service worker, and none is needed.
(function () {
  "use strict";

  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
  window.addEventListener("load", () => {
    // Where the browser refuses (a private window, say), the page plays as before, online.
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
  });
})();
