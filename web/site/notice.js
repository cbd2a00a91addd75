// A classic script, as a page opened from a file cannot load modules: says
// the page must be served, in the browser's language.
(function () {
  if (location.protocol !== 'file:')
    return;
  var ja = (navigator.languages || [navigator.language]).some(function (l) { return /^ja\b/i.test(l); });
  var notice = document.getElementById('notice');
  notice.textContent = ja
    ? 'このページはサーバーから開いてください（例: make run-web のあと http://localhost:8000/）。ファイルとして開くと動きません。'
    : 'This page must be served: open it from a web server (for example run make run-web, then http://localhost:8000/), not as a file.';
  notice.hidden = false;
  document.documentElement.lang = ja ? 'ja' : 'en';
  document.getElementById('open').disabled = true;
}());
