/*
 * Turns grouped document rows into picking rows, counts the picked pieces on them and renders the
 * result back as note text. RighePerArticolo makes one row per group, while RighePerClasse makes
 * one per location class and repeats the article's picks on each. The caller owns the running
 * totals and the next sequence number and passes them by reference, so a change to a row's
 * QuantitaEvasa must be matched in `prelevati`. Ordine records when a row was last picked, and
 * NoteRiportoPick uses it to choose between rows of one article.
 */
#include "documents/core/rows/VerificaPicking.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "documents/core/tags/TagPicking.h"
#include "documents/core/tags/TagUbicazioni.h"

namespace warf {

namespace {

const QString kInizioInfo = QStringLiteral("<InfoPicking>");
const QString kInizioImballo = QStringLiteral("<InfoVerImb>");
const QString kPick = QStringLiteral("<PICK=");

qint64 numero(const QString& s) { return tagnote::NumeroInfo(s); }
QString voce(const QString& testo, const QString& v, const QString& fine) { return tagnote::VoceInfo(testo, v, fine); }

} // namespace

// The three counters are added to or raised, never reset, so the caller sets their starting
// values. Saved progress is read only when `ricarica` is true; otherwise the rows keep their
// default picked count and order.
std::vector<TRigaPicking> RighePerArticolo(const std::vector<TGruppoPicking>& gruppi, bool ricarica,
                                            qint64& totale, qint64& prelevati, qint64& prossimaSequenza)
{
    std::vector<TRigaPicking> righe;
    for (const TGruppoPicking& g : gruppi) {
        TRigaPicking r;
        r.Codice = g.Codice;
        r.Estensione = g.Estensione;
        r.Codice3 = g.Codice3;
        r.Descrizione = g.Descrizione;
        r.Codice2 = g.Codice2;
        r.Ubicazione = g.Ubicazione;
        r.Quantita = std::llround(g.Quantita);
        totale += r.Quantita;
        // The first saved situation among the group's rows.
        QString tutte;
        for (const QString& n : g.Note) tutte += n;
        // -1 means the value was not found, which keeps it distinct from a saved 0. Quantity and
        // sequence are accepted independently.
        qint64 q = -1, s = -1;
        if (ricarica && LeggiInfoPicking(tutte, q, s)) {
            if (q >= 0) {
                r.QuantitaEvasa = q;
                prelevati += q;
            }
            if (s >= 0) {
                r.Ordine = s;
                // New picks must sort after the restored ones: saved sequences 4 and 7 leave the
                // next one at 8 or more.
                prossimaSequenza = std::max(prossimaSequenza, s + 1);
            }
        }
        righe.push_back(r);
    }
    return righe;
}

// The location tag in the group's notes decides the rows: a single-kind tag gives one row with the
// whole quantity, a mixed tag up to two. For a mixed tag with QR 4 and QS 6, the result is an "R"
// row of 4 and an "S" row of 6, both with the group's quantity in QTot.
std::vector<TRigaPicking> RighePerClasse(const std::vector<TGruppoPicking>& gruppi, qint64& totale,
                                          qint64& prelevati, qint64& prossimaSequenza, QStringList& senzaClasse)
{
    std::vector<TRigaPicking> righe;
    for (const TGruppoPicking& g : gruppi) {
        QString tutte;
        for (const QString& n : g.Note) tutte += n;
        struct Quota {
            qint64 Quantita;
            QString Ubicazione, Classe;
        };
        std::vector<Quota> quote;
        const qint64 somma = std::llround(g.Quantita);
        if (tutte.contains(tagnote::TestoTipoUbicazione(tagnote::TipoUbicazioneStock))) {
            quote.push_back({somma, g.Ubicazione, QStringLiteral("S")});
        } else if (tutte.contains(tagnote::TestoTipoUbicazione(tagnote::TipoUbicazioneRiass))) {
            quote.push_back({somma, g.Ubicazione, QStringLiteral("R")});
        } else if (const int i = tutte.indexOf(QStringLiteral("<TIPOUBICAZIONE=RIASS-STOCK")); i >= 0) {
            const QString tag = tutte.mid(i, tutte.indexOf(QLatin1Char('>'), i) - i + 1);
            const QString fine = QStringLiteral(";>");
            const qint64 qr = numero(voce(tag, QStringLiteral(";QR="), fine)), qs = numero(voce(tag, QStringLiteral(";QS="), fine));
            if (qr >= 0) quote.push_back({qr, voce(tag, QStringLiteral(";UR="), fine), QStringLiteral("R")});
            if (qs >= 0) quote.push_back({qs, voce(tag, QStringLiteral(";US="), fine), QStringLiteral("S")});
        }
        // Such a group yields no row and adds nothing to the totals; its code is only reported to
        // the caller.
        if (quote.empty()) {
            senzaClasse << (g.Codice + QStringLiteral("   ") + g.Estensione).trimmed();
            continue;
        }
        // The picks saved in the first row's notes.
        QString nota = g.Note.empty() ? QString() : g.Note.front();
        // The note is cut here and again at the picking information, so the pick tags are read
        // only from the text before both blocks.
        if (const int i = nota.indexOf(kInizioImballo); i >= 0) nota = nota.left(i);
        qint64 sequenza = 0;
        if (const int i = nota.indexOf(kInizioInfo); i >= 0) {
            const qint64 s = numero(voce(nota.mid(i), QStringLiteral(";Numero seq="), QStringLiteral(";")));
            if (s >= 0) {
                sequenza = s;
                prossimaSequenza = std::max(prossimaSequenza, s + 1);
            }
            nota = nota.left(i);
        }
        QString pick;
        qint64 preso = 0;
        // The tags are rebuilt from the parsed picks, so other note text does not reach StoUbicaz.
        // A negative result from `numero` counts as 0; picks of 3 and 5 give 8.
        for (const tagnote::TPick& p : tagnote::PickDelleNote(nota)) {
            pick += kPick + p.Ubicazione + QLatin1Char(':') + p.Quantita + QLatin1Char('>');
            preso += std::max<qint64>(0, numero(p.Quantita));
        }
        for (const Quota& q : quote) {
            TRigaPicking r;
            r.Codice = g.Codice;
            r.Estensione = g.Estensione;
            r.Codice3 = g.Codice3;
            r.Descrizione = g.Descrizione;
            r.Codice2 = g.Codice2;
            r.Quantita = q.Quantita;
            r.QTot = somma;
            // Both class rows carry the article's whole picked count, not a share of it. That is
            // why `prelevati` grows once per group, after this loop, while `totale` grows per row.
            r.QuantitaEvasa = preso;
            r.Ubicazione = q.Ubicazione;
            r.ClassUbicazione = q.Classe;
            r.StoUbicaz = pick;
            r.Ordine = sequenza;
            totale += q.Quantita;
            righe.push_back(r);
        }
        prelevati += preso;
    }
    return righe;
}

// Produces at most one note per article, even when two class rows share it. Rows whose article has
// no entry in `primaNota` are skipped.
std::vector<TNotaArticolo> NoteRiportoPick(const std::vector<TRigaPicking>& righe,
                                           const std::vector<TNotaArticolo>& primaNota, int operatore)
{
    std::vector<TNotaArticolo> scritte;
    for (const TRigaPicking& v : righe) {
        auto prima = std::find_if(primaNota.begin(), primaNota.end(), [&](const TNotaArticolo& n) {
            return n.Codice == v.Codice && n.Estensione == v.Estensione;
        });
        if (prima == primaNota.end()) continue;
        auto s = std::find_if(scritte.begin(), scritte.end(), [&](const TNotaArticolo& n) {
            return n.Codice == v.Codice && n.Estensione == v.Estensione;
        });
        QString nota = prima->Note;
        if (s != scritte.end()) {
            // The other class of the article: only a pick older than the one
            // written counts.
            qint64 q = -1, seq = -1;
            const bool info = LeggiInfoPicking(s->Note, q, seq);
            // The lowest positive sequence wins. If the written note has sequence 5, a row with 3
            // replaces its picks, while one with 7, or with 0 for never picked, is passed over.
            if (v.Ordine <= 0 || (info && seq >= 0 && v.Ordine >= seq)) continue;
            nota = s->Note;
        }
        const QString nuova = NoteConPick(nota, v.StoUbicaz, TestoInfoPicking(operatore, v.QuantitaEvasa, v.Ordine));
        if (s != scritte.end()) s->Note = nuova;
        else scritte.push_back({v.Codice, v.Estensione, nuova});
    }
    return scritte;
}

// Two full passes give Codice precedence: a match on a later row beats a Codice3 match on an
// earlier one. An empty `visibili` means every row is visible, while an index past the end of a
// shorter list counts as hidden.
int TrovaRigaScansione(const std::vector<TRigaPicking>& righe, const QString& letto, const std::vector<bool>& visibili)
{
    auto visibile = [&](size_t i) { return visibili.empty() || (i < visibili.size() && visibili[i]); };
    for (size_t i = 0; i < righe.size(); ++i)
        if (visibile(i) && righe[i].Codice == letto) return int(i);
    for (size_t i = 0; i < righe.size(); ++i)
        if (visibile(i) && !righe[i].Codice3.isEmpty() && righe[i].Codice3 == letto) return int(i);
    return -1;
}

// Counts one piece, or returns a message and changes nothing. Each piece takes a new sequence
// number, so Ordine reflects the row's latest piece.
QString ContaPezzo(TRigaPicking& r, qint64& prelevati, qint64& prossimaSequenza)
{
    if (r.QuantitaEvasa == r.Quantita) return QStringLiteral("L'articolo prelevato è già stato completamente evaso");
    ++r.QuantitaEvasa;
    r.Ordine = prossimaSequenza++;
    ++prelevati;
    return {};
}

QString ControlloQuantitaManuale(const TRigaPicking& r, qint64 totale, qint64 prelevati)
{
    if (prelevati == totale) return QStringLiteral("Sono già stati evasi tutti gli articoli del documento");
    if (r.QuantitaEvasa == r.Quantita) return QStringLiteral("L'articolo prelevato è già stato completamente evaso");
    return {};
}

QString QuantitaManuale(TRigaPicking& r, const QString& testo, qint64& prelevati, qint64& prossimaSequenza)
{
    bool ok = false;
    const qint64 nuova = testo.trimmed().toLongLong(&ok);
    // A count of pieces: a whole number from 0.
    if (!ok || nuova < 0) return QStringLiteral("Specificare una quantità numerica valida");
    if (nuova > r.Quantita) return QStringLiteral("La quantità prelevata supera la quantità richiesta");
    // The typed value replaces the count, so only the difference goes into the total: from 3 to 5
    // adds 2, from 5 to 1 takes away 4. This must run before QuantitaEvasa is overwritten.
    prelevati += nuova - r.QuantitaEvasa;
    r.QuantitaEvasa = nuova;
    r.Ordine = prossimaSequenza++;
    return {};
}

// Applies one pick result to all rows of the article and returns their indexes. `totale` may use a
// decimal comma and is rounded: "2,6" becomes 3. Text that is no number sets the count to 0.
std::vector<int> ApplicaPrelievo(std::vector<TRigaPicking>& righe, const QString& codice, const QString& estensione,
                                 const QString& testoPick, const QString& totale, qint64& prelevati)
{
    bool ok = false;
    const qint64 preso = qint64(std::llround(QString(totale).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)));
    std::vector<int> cambiate;
    qint64 prima = -1;
    for (size_t i = 0; i < righe.size(); ++i) {
        TRigaPicking& x = righe[i];
        if (x.Codice != codice || x.Estensione != estensione) continue;
        // The class rows share one count, so the old value is taken from the first match alone.
        // Going from 4 to 10 on two rows raises `prelevati` by 6, not 12.
        if (prima < 0) prima = x.QuantitaEvasa;
        x.StoUbicaz = testoPick;
        x.QuantitaEvasa = ok ? preso : 0;
        cambiate.push_back(int(i));
    }
    prelevati += (ok ? preso : 0) - std::max<qint64>(prima, 0);
    return cambiate;
}

// With a reference of 10, a count of 0 gives Nessuno, 4 Parziale, 10 Completo and 12 Eccesso. The
// first test also makes a reference of 0 with nothing picked Nessuno, not Completo.
TColoreVerifica ColoreVerifica(qint64 evasa, qint64 riferimento)
{
    if (evasa <= 0) return TColoreVerifica::Nessuno;
    if (evasa < riferimento) return TColoreVerifica::Parziale;
    return evasa == riferimento ? TColoreVerifica::Completo : TColoreVerifica::Eccesso;
}

} // namespace warf
