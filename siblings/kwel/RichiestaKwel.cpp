/*
 * Turns two kinds of input into data for the print code: the tagged request text becomes a
 * RichiestaKwel, and the line-based request file becomes a tree of NodoKwel that is then flattened
 * into a DatiKwel. The request text goes through one scanner that hands out offsets and is run
 * again on a value's range to read nested elements. The file is read with a stack of open
 * elements. Its values get their types only in the last step, when the tree is matched against the
 * field lists it carries itself.
 */
#include "siblings/kwel/RichiestaKwel.h"

#include <QFile>
#include <unordered_map>

#include "platform/format/Format.h"

namespace kwel {

namespace {

// The closing tags "</Name>" of a stretch of text, by name, each list in
// text order. Built in one pass, so that finding the closing tag of every
// opening tag costs time linear in the text, however many tags stay open.
class ChiusureTag {
public:
    ChiusureTag(const QString& t, int da, int a)
    {
        int maggiore = -1, minore = -1;   // the next '>' and '<' found so far
        for (int q = int(t.indexOf(QLatin1String("</"), da)); q >= 0 && q + 1 < a;
             q = int(t.indexOf(QLatin1String("</"), q + 1))) {
            // Each position is searched again only once q has passed it, so the two searches walk
            // the text once in all. Restarting them at every "</" could make the cost grow with
            // the square of the text.
            if (maggiore <= q) maggiore = int(t.indexOf(QLatin1Char('>'), q + 2));
            if (maggiore < 0 || maggiore >= a) break;
            if (minore <= q + 1) {
                minore = int(t.indexOf(QLatin1Char('<'), q + 2));
                if (minore < 0) minore = int(t.size());
            }
            // A name holding '<' is no tag name (the reader never looks one
            // up); leaving those out keeps the names apart, so that their
            // total length stays within the text's.
            if (minore < maggiore) continue;
            // The keys are views into the text, so it must outlive this object unchanged. For
            // "<A>1</A>" the key "A" gets position 4.
            posizioni_[QStringView(t).mid(q + 2, maggiore - q - 2)].push_back(q);
        }
    }

    // Where the first "</nome>" at or after `da` starts; -1 when none. The
    // calls for one name must come with growing `da`.
    int prima(QStringView nome, int da)
    {
        const auto it = posizioni_.find(nome);
        if (it == posizioni_.end()) return -1;
        // The cursor never goes back: positions skipped by one call are lost to later ones, which
        // is why `da` has to grow.
        Lista& l = it->second;
        while (l.cursore < l.pos.size() && l.pos[l.cursore] < da) ++l.cursore;
        return l.cursore < l.pos.size() ? l.pos[l.cursore] : -1;
    }

private:
    struct Lista {
        std::vector<int> pos;
        size_t cursore = 0;
        void push_back(int p) { pos.push_back(p); }
    };
    struct Hash {
        size_t operator()(QStringView v) const { return qHash(v); }
    };
    std::unordered_map<QStringView, Lista, Hash> posizioni_;
};

// Reads "<Name>value</Name>" elements from `pos` up to `fine`; calls
// `elemento` for each. A name runs from a '<' to the next '>' with no other
// '<' inside; a tag whose closing tag never comes is passed over.
template <typename F>
void leggiElementi(const QString& t, int pos, int fine, F elemento)
{
    // With "<A>1</A>" and the range 0 to 8, apre is 0, chiudeTag 2, fineValore 4 and
    // lunghezzaChiusura 4, so elemento gets the offsets 3 and 4 and pos moves to 8.
    ChiusureTag chiusure(t, pos, fine);
    while (pos < fine) {
        int apre = t.indexOf(QLatin1Char('<'), pos);
        if (apre < 0 || apre >= fine) break;
        const int chiudeTag = t.indexOf(QLatin1Char('>'), apre + 1);
        if (chiudeTag < 0 || chiudeTag >= fine) break;
        // "<a<Name>": the tag is the last one opened before the '>'.
        apre = int(t.lastIndexOf(QLatin1Char('<'), chiudeTag));
        const QString nome = t.mid(apre + 1, chiudeTag - apre - 1).trimmed();
        if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char(' '))) {
            pos = chiudeTag + 1;
            continue;
        }
        const int fineValore = chiusure.prima(nome, chiudeTag + 1);
        const int lunghezzaChiusura = int(nome.size()) + 3;
        if (fineValore < 0 || fineValore + lunghezzaChiusura > fine) {
            pos = chiudeTag + 1;
            continue;
        }
        elemento(nome, chiudeTag + 1, fineValore);
        // Tags inside a value are jumped over here; a callback that wants them runs the function
        // again on the value. As pos grows on every turn, so does the offset given to prima.
        pos = fineValore + lunghezzaChiusura;
    }
}

} // namespace

RichiestaKwel RichiestaKwel::Leggi(const QString& testo)
{
    RichiestaKwel r;
    int inizio = 0, fine = int(testo.size());
    const int radice = testo.indexOf(QLatin1String("<ZynForm>"));
    if (radice >= 0) {
        inizio = radice + 9;
        // The last closing root tag counts, so one inside a value does not cut the request short.
        // When none follows the start, reading goes on to the end of the text.
        const int chiude = testo.lastIndexOf(QLatin1String("</ZynForm>"));
        if (chiude >= inizio) fine = chiude;
    }
    leggiElementi(testo, inizio, fine, [&](const QString& nome, int da, int a) {
        const QString valore = testo.mid(da, a - da);
        if (nome == QLatin1String("Variabili")) {
            leggiElementi(testo, da, a, [&](const QString& n, int d2, int a2) {
                if (n != QLatin1String("Variabile")) return;
                QString vn, vt;
                leggiElementi(testo, d2, a2, [&](const QString& n3, int d3, int a3) {
                    if (n3 == QLatin1String("Nome")) vn = testo.mid(d3, a3 - d3);
                    else if (n3 == QLatin1String("Testo")) vt = testo.mid(d3, a3 - d3);
                });
                // An entry without a name is dropped; entries with equal names are all kept, in
                // text order.
                if (!vn.isEmpty()) r.variabili.emplace_back(vn, vt);
            });
        }
        // The first element of a name wins. Variabili is stored here too, as raw text.
        if (!r.tag.contains(nome)) r.tag.insert(nome, valore);
    });
    return r;
}

QString DecodificaEntita(const QString& s)
{
    if (!s.contains(QLatin1Char('&'))) return s;
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('&')) {
            const int fine = s.indexOf(QLatin1Char(';'), i + 1);
            // The limit leaves room for the longest codes: in "&#1114111;" and "&#x10FFFF;" the
            // ';' is 9 positions after the '&'. With a larger distance the '&' is plain text.
            if (fine > i && fine - i <= 10) {
                const QString e = s.mid(i + 1, fine - i - 1);
                QChar c;
                bool ok = false;
                if (e.startsWith(QLatin1Char('#'))) {
                    const uint code = e.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? e.mid(2).toUInt(&ok, 16)
                                                                                              : e.mid(1).toUInt(&ok, 10);
                    if (ok && code > 0 && code < 0x110000) {
                        // Codes of the single-byte code page as the module
                        // wrote them, Latin-1 and beyond as Unicode.
                        out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                        i = fine;
                        continue;
                    }
                } else if (e == QLatin1String("amp")) { c = QLatin1Char('&'); ok = true; }
                else if (e == QLatin1String("lt")) { c = QLatin1Char('<'); ok = true; }
                else if (e == QLatin1String("gt")) { c = QLatin1Char('>'); ok = true; }
                else if (e == QLatin1String("quot")) { c = QLatin1Char('"'); ok = true; }
                else if (e == QLatin1String("apos")) { c = QLatin1Char('\''); ok = true; }
                // Moving i to the ';' keeps decoded characters from being decoded again:
                // "&amp;lt;" gives "&lt;", not "<". An unknown entity leaves ok false and is
                // copied as written.
                if (ok) { out += c; i = fine; continue; }
            }
        }
        out += s.at(i);
    }
    return out;
}

NodoKwel::~NodoKwel()
{
    // Each node taken from this stack hands over its children before it dies, so its own
    // destructor finds nothing and the call depth does not grow with the tree.
    std::vector<std::unique_ptr<NodoKwel>> pila = std::move(figli);
    while (!pila.empty()) {
        std::unique_ptr<NodoKwel> n = std::move(pila.back());
        pila.pop_back();
        for (auto& f : n->figli) pila.push_back(std::move(f));
        // The moved-from entries are null but still in the vector; without this the destructor of
        // n would put them on its own stack and dereference null.
        n->figli.clear();
    }
}

const NodoKwel* NodoKwel::figlio(const QString& n) const
{
    for (const auto& f : figli)
        if (f->nome == n) return f.get();
    return nullptr;
}

std::unique_ptr<NodoKwel> LeggiFileRichiesta(const QString& percorso, QString* errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore) *errore = QStringLiteral("File \"%1\" non trovato").arg(percorso);
        return nullptr;
    }
    const QByteArray raw = f.readAll();
    QString testo = QString::fromUtf8(raw);
    // Bytes that are not valid UTF-8 decode to the replacement character; one of them is enough to
    // read the whole file again as Latin-1.
    if (testo.contains(QChar::ReplacementCharacter)) testo = QString::fromLatin1(raw);
    std::unique_ptr<NodoKwel> radice;
    std::vector<NodoKwel*> pila;
    for (QString riga : testo.split(QLatin1Char('\n'))) {
        riga = riga.trimmed();
        if (riga.isEmpty() || !riga.startsWith(QLatin1Char('<'))) continue;
        const int fineTag = riga.indexOf(QLatin1Char('>'));
        if (fineTag < 0) continue;
        QString nome = riga.mid(1, fineTag - 1).trimmed();
        if (nome.startsWith(QLatin1Char('?'))) continue;
        if (nome.startsWith(QLatin1Char('/'))) {
            if (!pila.empty()) pila.pop_back();
            continue;
        }
        bool vuoto = false;
        if (nome.endsWith(QLatin1Char('/'))) { nome.chop(1); vuoto = true; }
        auto nodo = std::make_unique<NodoKwel>();
        nodo->nome = nome;
        const QString chiusura = QStringLiteral("</") + nome + QLatin1Char('>');
        // The element is complete when its line ends with its own closing tag. "<Nome>Data</Nome>"
        // has 17 characters, fineTag 5 and a closing tag of 7, so the value is the 17 - 5 - 1 - 7
        // = 4 characters from position 6. Otherwise the element stays open and takes the next ones
        // as children.
        const bool semplice = !vuoto && riga.endsWith(chiusura) && riga.size() >= fineTag + 1 + chiusura.size();
        if (semplice) nodo->valore = DecodificaEntita(riga.mid(fineTag + 1, riga.size() - fineTag - 1 - chiusura.size()));
        // Taken before nodo is moved away; it stays valid because a growing figli moves the owning
        // pointers, not the nodes.
        NodoKwel* p = nodo.get();
        if (!radice) {
            radice = std::move(nodo);
        } else if (!pila.empty()) {
            pila.back()->figli.push_back(std::move(nodo));
        } else {
            // An element after a finished root is dropped, and so is its content, because the
            // stack stays empty.
            continue;
        }
        if (!semplice && !vuoto) {
            // Only elements that stay open are counted: with 31 open the next is level 32 and
            // passes, with 32 open it is refused.
            if (int(pila.size()) + 1 > ProfonditaMassimaFileRichiesta) {
                if (errore)
                    *errore = QStringLiteral("Il file \"%1\" non è una richiesta di stampa valida: elementi annidati oltre %2 livelli")
                                  .arg(percorso)
                                  .arg(ProfonditaMassimaFileRichiesta);
                return nullptr;
            }
            pila.push_back(p);
        }
    }
    if (!radice || radice->nome != QLatin1String("StampaZyn")) {
        if (errore) *errore = QStringLiteral("Il file \"%1\" non è una richiesta di stampa").arg(percorso);
        return nullptr;
    }
    return radice;
}

namespace {

struct TipoFile {
    QString nome;
    QString tipo;
};

QVariant valoreTipizzato(const QString& testo, const QString& tipo)
{
    // Empty text gives an invalid QVariant, not zero. Below, text that does not parse as its type
    // is kept as a string, so the value is not lost.
    if (testo.isEmpty()) return QVariant();
    if (tipo == QLatin1String("ftInteger")) {
        bool ok = false;
        const qlonglong v = testo.trimmed().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(testo);
    }
    if (tipo == QLatin1String("ftFloat")) {
        double v = 0;
        return plat::strToFloat(testo, v) ? QVariant(v) : QVariant(testo);
    }
    if (tipo == QLatin1String("ftDate")) {
        QDate d;
        return plat::strToDate(testo, d) ? QVariant(d) : QVariant(testo);
    }
    if (tipo == QLatin1String("ftDateTime")) {
        const QDateTime dt = QDateTime::fromString(testo, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        return dt.isValid() ? QVariant(dt) : QVariant(testo);
    }
    return testo;
}

std::vector<TipoFile> tipiDi(const NodoKwel* lista)
{
    std::vector<TipoFile> out;
    if (!lista) return out;
    for (const auto& f : lista->figli) out.push_back(TipoFile{f->testo(QStringLiteral("Nome")), f->testo(QStringLiteral("Tipo"))});
    return out;
}

std::vector<QVariant> valoriDi(const NodoKwel* n, const std::vector<TipoFile>& tipi)
{
    // Sized and ordered like tipi: a field missing from the element stays an invalid QVariant and
    // the indexes do not shift.
    std::vector<QVariant> out(tipi.size());
    if (!n) return out;
    for (size_t i = 0; i < tipi.size(); ++i)
        if (const NodoKwel* v = n->figlio(tipi[i].nome)) out[i] = valoreTipizzato(v->valore, tipi[i].tipo);
    return out;
}

} // namespace

DatiKwel DatiDaFileRichiesta(const NodoKwel& radice)
{
    DatiKwel d;
    const NodoKwel* def = radice.figlio(QStringLiteral("DefinizioneDati"));
    const auto tipiTestata = tipiDi(def ? def->figlio(QStringLiteral("Variabili")) : nullptr);
    const auto tipiRighe = tipiDi(def ? def->figlio(QStringLiteral("Campi")) : nullptr);
    auto numerico = [](const QString& t) { return t == QLatin1String("ftInteger") || t == QLatin1String("ftFloat"); };
    // The field lists come from the same type lists as the values below, so field i of
    // campiTestata or campiRighe belongs to value i of a header or row.
    for (const auto& t : tipiTestata) d.campiTestata.push_back(CampoKwel{t.nome, numerico(t.tipo), 0});
    for (const auto& t : tipiRighe) d.campiRighe.push_back(CampoKwel{t.nome, numerico(t.tipo), 0});
    if (const NodoKwel* costanti = radice.figlio(QStringLiteral("Costanti"))) {
        for (const auto& c : costanti->figli) {
            const QVariant v = valoreTipizzato(c->testo(QStringLiteral("Valore")), c->testo(QStringLiteral("Tipo")));
            d.variabili.emplace_back(c->testo(QStringLiteral("Nome")), v);
            d.variabili.emplace_back(QStringLiteral("Costanti.") + c->testo(QStringLiteral("Nome")), v);
        }
    }
    if (const NodoKwel* dati = radice.figlio(QStringLiteral("Dati"))) {
        for (const auto& t : dati->figli) {
            if (t->nome != QLatin1String("Testata")) continue;
            TestataKwel testata;
            testata.valori = valoriDi(t->figlio(QStringLiteral("Variabili")), tipiTestata);
            if (const NodoKwel* righe = t->figlio(QStringLiteral("Righe")))
                for (const auto& r : righe->figli) testata.righe.push_back(valoriDi(r.get(), tipiRighe));
            d.testate.push_back(std::move(testata));
        }
    }
    return d;
}

} // namespace kwel
