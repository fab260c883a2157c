// A link that opens a reading: index.html#name=<name>&date=DD.MM.YYYY. The
// name and date stay in the fragment, which browsers never send to the site.
// Whether the program would take them is the card's to say (card.js), so the
// rules of the entry live in one place.

// What the page says, once, when a link cannot be used.
export const linkRefusalTexts = Object.freeze({
  name: 'Ссылку открыть нельзя: имя в ней должно быть набрано латиницей, цифрами или знаками, не длиннее 255 символов.',
  date: 'Ссылку открыть нельзя: программа не примет такую дату рождения.',
  malformed: 'Ссылку открыть нельзя: в ней должны быть имя и дата рождения в виде ДД.ММ.ГГГГ.',
});

const linkFields = ['name', 'date'];

// The fields of the fragment, or null when it is not one name and one date.
function linkedReading(fragment) {
  const parameters = new URLSearchParams(fragment);
  const keys = [...parameters.keys()];
  const exact = keys.length === linkFields.length && linkFields.every((field) => parameters.getAll(field).length === 1);
  return exact ? { name: parameters.get('name'), date: parameters.get('date') } : null;
}

// The keys that type each line and end it with Enter, as the page's key queue
// takes them.
function typedKeys(lines) {
  return lines.flatMap((line) => [...Array.from(line), 'Enter']);
}

// What a location's fragment (location.hash, "#" and all) asks for:
//   null                          no link: the page starts as usual;
//   { name, date, keys }          the keys that type the reading up to its
//                                 summary's graph question;
//   { refusal, text }             a link that cannot be used: refusal is
//                                 'name', 'date' or 'malformed', text says so.
// card is the page's card (createCard in card.js).
export function readingLink(fragment, card) {
  const body = fragment.startsWith('#') ? fragment.slice(1) : fragment;
  if (body === '') return null;
  const reading = linkedReading(body);
  const refusal = reading === null ? 'malformed' : card.refusal(reading.name, reading.date);
  if (refusal !== null) return { refusal, text: linkRefusalTexts[refusal] };
  return { ...reading, keys: typedKeys(card.entryLines(reading.name, reading.date)) };
}

// The fragment of a link to the reading, for sharing: "#name=…&date=…".
export function readingFragment(name, date) {
  return `#${new URLSearchParams({ name, date })}`;
}
