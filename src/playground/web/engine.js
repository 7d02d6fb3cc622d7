// The engine runs in a Web Worker, so that a program that never ends cannot freeze the page:
// Stop ends the worker and starts a fresh one, which needs no help from the engine.

export class EngineWorker {
  // `onEvent` receives every message the worker sends on its own (output, ended, stopped...).
  constructor(url, onEvent) {
    this.url = url;
    this.onEvent = onEvent;
    this.nextId = 1;
    this.answers = new Map();
    this.start();
  }

  start() {
    this.worker = new Worker(this.url);
    this.ready = new Promise((resolve) => {
      this.markReady = resolve;
    });
    this.worker.onmessage = (event) => this.receive(event.data);
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.receive({ type: 'error', id: null, text: event.message || 'the engine failed to load' });
    };
  }

  receive(message) {
    if (message.type === 'ready') {
      this.markReady();
      return;
    }
    const answer = this.answers.get(message.id);
    if (answer && (message.type === answer.type || message.type === 'error')) {
      this.answers.delete(message.id);
      if (message.type === 'error') answer.reject(new Error(message.text));
      else answer.resolve(message);
      return;
    }
    this.onEvent(message);
  }

  // Posts `request` once the module is loaded; gives the id the answers will carry.
  async post(request) {
    await this.ready;
    const id = this.nextId++;
    this.worker.postMessage({ ...request, id });
    return id;
  }

  // Posts `request` and waits for the one answer of type `answerType`; the answer, a message
  // event, comes after the id is known.
  ask(request, answerType) {
    return new Promise((resolve, reject) => {
      this.post(request).then((id) => this.answers.set(id, { type: answerType, resolve, reject }));
    });
  }

  // Ends whatever the worker is doing; questions still open are refused.
  restart() {
    this.worker.terminate();
    for (const answer of this.answers.values()) answer.reject(new Error('stopped'));
    this.answers.clear();
    this.start();
  }
}
