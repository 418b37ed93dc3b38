// The page around the game: the module's settings, the dialogs the web host shows in place of a
// phone's ad and store screens, and the notices it leaves at the top of the page.
"use strict";

window.velmoraPage = (() => {
  const dialogs = document.getElementById("dialogs");
  const notices = document.getElementById("notices");
  const shown = new Set();

  // Resolves with the index of the button pressed.
  function dialog(title, text, buttons) {
    return new Promise(resolve => {
      const mask = document.createElement("div");
      mask.className = "dialog-mask";
      mask.setAttribute("role", "dialog");
      mask.setAttribute("aria-modal", "true");
      const box = document.createElement("div");
      box.className = "dialog";
      const heading = document.createElement("h2");
      heading.textContent = title;
      const body = document.createElement("p");
      body.textContent = text;
      const row = document.createElement("div");
      row.className = "buttons";
      buttons.forEach((name, index) => {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = name;
        button.addEventListener("click", () => {
          shown.delete(mask);
          mask.remove();
          resolve(index);
        });
        row.append(button);
      });
      box.append(heading, body, row);
      mask.append(box);
      shown.add(mask);
      dialogs.append(mask);
      row.querySelector("button").focus();
    });
  }

  // The game is gone: its dialogs go without an answer.
  function closeDialogs() {
    for (const mask of shown) {
      mask.remove();
    }
    shown.clear();
  }

  // A line at the foot of the page, below the tray, until it is tapped.
  function notice(text) {
    for (const line of notices.children) {
      if (line.textContent === text) {
        return;
      }
    }
    const line = document.createElement("p");
    line.textContent = text;
    line.title = "Tap to close";
    line.addEventListener("click", () => line.remove());
    notices.append(line);
  }

  return {dialog, closeDialogs, notice};
})();

var Module = {
  canvas: document.getElementById("canvas"),
  onRuntimeInitialized() {
    document.getElementById("loading").remove();
  },
  // What automation reads of the game; see app/web/GameProbe.h.
  describeGame() {
    const pointer = Module._velmora_describe_game();
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return JSON.parse(text);
  },
};
