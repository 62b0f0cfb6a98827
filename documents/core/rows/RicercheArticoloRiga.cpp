/*
 * Takes an article, price or note text picked in a window and writes it into the current row of an
 * in-memory table. The article pickers hand their choice over as a map of column names to values,
 * and a missing or null column is read as an empty text or 0, so a partial map is accepted in most
 * steps. Nothing is kept here between calls: table, module and callbacks come in as arguments. The
 * writers put the row into edit first, then set the extension and code, and only then call the
 * editor's hook-up, which finds both already in the row.
 */
#include "documents/core/rows/RicercheArticoloRiga.h"

#include <QLineEdit>
#include <algorithm>
#include <QSignalBlocker>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/RicercheRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/tags/TagNote.h"
#include "documents/core/tags/TagRighe.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// An article without extension is stored with a null in ESTENSIONECODICE, not with an empty text.
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A missing column, a null and a text of blanks all give an empty text, so callers need a single
// isEmpty() test.
QString valore(const std::map<QString, QVariant>& v, const char* nome)
{
    const auto i = v.find(QString::fromLatin1(nome));
    return i == v.end() || i->second.isNull() ? QString() : i->second.toString().trimmed();
}

// A missing or null column gives 0, which the choice of the purchase price below treats as "no
// such price".
double numero(const std::map<QString, QVariant>& v, const char* nome)
{
    const auto i = v.find(QString::fromLatin1(nome));
    return i == v.end() || i->second.isNull() ? 0.0 : i->second.toDouble();
}

// The list row by its ID from the price-list archive, when it is
// connected; else the columns the window gave back.
std::map<QString, QVariant> rigaListino(TDataModuleLert& modulo, const std::map<QString, QVariant>& scelta)
{
    std::map<QString, QVariant> l = scelta;
    TTabXForm* ctx = modulo.Contesto();
    const auto id = scelta.find(QStringLiteral("ID"));
    if (!ctx || !ctx->IBDatabase2.connected() || id == scelta.end()) return l;
    plat::Transaction tr(&ctx->IBDatabase2);
    // With read_committed and rec_version the query reads the last committed version of the row,
    // and nowait keeps it from waiting on another transaction's lock.
    tr.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    tr.start();
    plat::Statement st(&ctx->IBDatabase2, &tr);
    static const char* const colonne[] = {"CODICE",  "ESTENSIONE", "DESCRIZIONE", "UDM",       "CODIVA",
                                          "PREZZOVEN", "PRLISTINO", "SCONTO1",     "SCONTO2",   "SCONTO3",
                                          "PRACQNETTO", "CODICEFORN"};
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT CODICE, ESTENSIONE, DESCRIZIONE, UDM, CODIVA, PREZZOVEN, PRLISTINO, SCONTO1, "
                                     "SCONTO2, SCONTO3, PRACQNETTO, CODICEFORN FROM LISTINO WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id->second.toLongLong()}});
    st.execQuery();
    // The columns read replace those from the window, nulls included. When no row has this ID any
    // more, the window's values stay as they were.
    if (!st.eof())
        for (const char* c : colonne) l[QString::fromLatin1(c)] = st.fieldByName(QString::fromLatin1(c)).v;
    st.close();
    tr.commit();
    return l;
}

} // namespace

bool ScegliArticoloRegistro(TDataModuleLert& modulo, QWidget* padre, const QString& modo, const QString& codice,
                            const QString& estensione, bool preimpostata, std::map<QString, QVariant>& valori)
{
    TRichiestaApertura r;
    r.SlotContesto = modulo.SlotContesto;
    // The request wants the address of a pointer of the base type, so a local of exactly that type
    // holds the module. The request keeps that address, so the local must live until the window
    // call has returned.
    TDataModuleBase* magazzino = modulo.ModuloMagazzino;
    r.SlotModulo = &magazzino;
    r.Padre = padre;
    r.Modo = modo;
    r.Codice = codice;
    r.Estensione = estensione;
    r.RicercaPreimpostata = preimpostata;
    // On a cancelled window or one that could not be opened, `valori` keeps what the caller had in
    // it.
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return false;
    valori = r.Valori;
    return true;
}

bool ArticoloDaListinoRiga(const TListinoRiga& s)
{
    TDataModuleLert& dm = *s.Modulo;
    plat::MemTable& t = s.Righe->TableTesto;
    auto tabX = [&dm](const char* n) { return dm.ValoreTabX(QString::fromLatin1(n), false).trimmed(); };
    // Any setting but "P", an empty one included, counts as "C". The type matters only if the
    // article has to be created below.
    const QString tipoArticolo = tabX("TipoArtDefListAna") == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("C");

    TRichiestaApertura r;
    r.SlotContesto = dm.SlotContesto;
    TDataModuleBase* magazzino = dm.ModuloMagazzino;
    r.SlotModulo = &magazzino;
    r.Padre = s.Genitore;
    r.Modo = QStringLiteral("SettaPerRicerca");
    const QString codiceRiga = CampoRigaCorrente(t, "CODICEARTICOLO");
    r.Codice = codiceRiga.isEmpty() ? s.UltimoCodice : codiceRiga;
    // A multiple return belongs to the list's own tools, not to one row.
    if (!ApriFinestra(Finestre::Listino, r) || !r.Scelto || !valore(r.Valori, "Ritorno").isEmpty()) return false;
    // Asked after the window has closed with a choice, so consulting the list and cancelling gives
    // no warning, and before anything is created or written.
    if (s.Bloccato && s.Bloccato()) return false;

    const std::map<QString, QVariant> l = rigaListino(dm, r.Valori);
    const QString codice = valore(l, "CODICE");
    QString estensione = valore(l, "ESTENSIONE");
    if (codice.isEmpty()) return false;
    // Taken before a possible creation and not refreshed after it; the choice between hook-up and
    // list values further down relies on that.
    const bool presente = ArticoloInAnagrafica(*s.Righe, codice, estensione);
    if (!presente) {
        if (plat::messageDlg(QStringLiteral("Attenzione: articolo non presente in anagrafica. Caricarlo in magazzino?"),
                             plat::MsgType::Confirmation, plat::mbYesNo, 0, s.Genitore) != plat::mrYes)
            return false;
        qint64 nuovoId = 0;
        QString messaggio;
        // Creation comes before the first write to the row, so a refusal by the user or a failure
        // here leaves the row as it was.
        if (!dm.ModuloMagazzino->RiversaArtListinoInAnaMag(r.Valori.count(QStringLiteral("ID"))
                                                               ? r.Valori.at(QStringLiteral("ID")).toLongLong()
                                                               : 0,
                                                           codice, tipoArticolo, estensione, nuovoId, messaggio)) {
            plat::messageDlg(messaggio, plat::MsgType::Error, plat::mbOK, 0, s.Genitore);
            return false;
        }
    }

    // Blocks the code field's signals until the function returns, so neither the writes nor the
    // callbacks run its change handler. The blocker accepts a null field, which is why only the
    // focus call needs a test.
    const QSignalBlocker distacco(s.Codice);
    if (!t.isEditing()) t.edit();
    if (s.Codice) s.Codice->setFocus();
    t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(testoONull(estensione));
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
    // `presente` still tells how things were before the creation, so an article just created goes
    // through the hook-up even when the list has priority. In this branch description, unit and
    // price are left to the callbacks.
    if (!presente || tabX("PrioritaListino") != QLatin1String("1")) {
        if (s.Aggancia) s.Aggancia(codice, estensione);
        if (s.Scelta) s.Scelta(l);
        return true;
    }
    // The list has priority. The row's article was not locked (refused
    // above), so the row takes every value of the list.
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(l.at(QStringLiteral("DESCRIZIONE")));
    t.fieldByName(QStringLiteral("UDM")).setValue(l.count(QStringLiteral("UDM")) ? l.at(QStringLiteral("UDM")) : QVariant());
    // The quantity has to be in the row before CalcolaImporto runs at the end, as do the prices
    // below.
    if (tabX("Qta1Auto") == QLatin1String("1")) t.fieldByName(s.ColonnaQuantita).setValue(1);
    t.fieldByName(QStringLiteral("CODIVA")).setValue(l.count(QStringLiteral("CODIVA")) ? l.at(QStringLiteral("CODIVA")) : QVariant());
    // A sale takes PREZZOVEN even when it is 0. A purchase tries the list price first: PRLISTINO
    // 10 with SCONTO1 20 writes price 10 and discount 20, and the net cost is not looked at. With
    // PRLISTINO 0 and PRACQNETTO 8 the price written is 8. With both at 0 the row keeps its price.
    if (!s.Acquisto) {
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(numero(l, "PREZZOVEN"));
    } else if (numero(l, "PRLISTINO") != 0) {
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(numero(l, "PRLISTINO"));
        t.fieldByName(QStringLiteral("SCONTO")).setValue(numero(l, "SCONTO1"));
        t.fieldByName(QStringLiteral("SCONTO2")).setValue(numero(l, "SCONTO2"));
        t.fieldByName(QStringLiteral("SCONTO3")).setValue(numero(l, "SCONTO3"));
    } else if (numero(l, "PRACQNETTO") != 0) {
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(numero(l, "PRACQNETTO"));
    }
    if (s.CalcolaImporto) s.CalcolaImporto();
    if (s.Scelta) s.Scelta(l);
    return true;
}

void ArticoloSceltoInRiga(plat::MemTable& t, QLineEdit* campoCodice, const std::map<QString, QVariant>& scelta,
                          const std::function<bool(const QString&, const QString&)>& aggancia,
                          const std::function<void()>& cercaDistinta)
{
    const QString codice = valore(scelta, "CODICE"), estensione = valore(scelta, "ESTENSIONE");
    {
        // The inner block ends the signal blocking before the kit search, so the code field reacts
        // normally again while `cercaDistinta` runs. The hook-up still happens with the signals
        // blocked.
        const QSignalBlocker distacco(campoCodice);
        if (!t.isEditing()) t.edit();
        if (campoCodice) campoCodice->setFocus();
        t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(testoONull(estensione));
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        if (aggancia) aggancia(codice, estensione);
    }
    // Runs whatever `aggancia` returned, since its result is not looked at.
    if (cercaDistinta) cercaDistinta();
}

bool PrezzoStoricoInRiga(plat::MemTable& t, TDataModuleLert& modulo, QWidget* genitore, const QString& controparte,
                         bool fornitore, bool solaLettura, const std::function<void()>& calcolaImporto)
{
    // An empty table has no current row to read unless one is being edited, such as a new row not
    // yet posted; that row's code is read like any other.
    const QString codice = t.isEmpty() && !t.isEditing() ? QString() : CampoRigaCorrente(t, "CODICEARTICOLO");
    if (codice.isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessun articolo agganciato in questa riga"), plat::MsgType::Warning, plat::mbOK, 0,
                         genitore);
        return false;
    }
    if (!modulo.ModuloMagazzino) return false;
    double prezzo = 0;
    bool righe = false;
    if (!SceltaPrezzoStorico(genitore, modulo, codice, CampoRigaCorrente(t, "ESTENSIONECODICE"), controparte, fornitore,
                             prezzo, righe))
        return false;
    // Read-only is tested only now because the history must be shown in that case too. A false
    // `righe` also leaves the row untouched, whatever price came back.
    if (solaLettura || !righe) return false;
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
    // The chosen price replaces the old price together with its discounts; left in place, they
    // would lower it again when the amount is computed.
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) t.fieldByName(QString::fromLatin1(c)).setAsString(QStringLiteral("0,00"));
    if (calcolaImporto) calcolaImporto();
    return true;
}

QString Udm2DaNote(const QString& note)
{
    return tagnote::CercaTagValore(note, QStringLiteral("Q UDM2"), Qt::CaseSensitive, tagnote::FineSenzaChiusura::Penultimo)
        .valore;
}

QString Udm2Digitata(const QString& valore)
{
    QString v = valore;
    // "12.5" becomes "12,5", while a second point would stay as typed. A text without a point
    // comes back unchanged.
    const qsizetype punto = v.indexOf(QLatin1Char('.'));
    if (punto >= 0) v[punto] = QLatin1Char(',');
    return v;
}

bool ChiediUdm2Riga(plat::MemTable& righe, QWidget* genitore)
{
    // Pending edits are posted first, so the notes read next include what the user has just typed.
    // A cancel or a refused value after this point leaves the row posted, with its notes
    // unchanged.
    if (righe.isEditing()) righe.post();
    const QString note = CampoRigaCorrente(righe, "NOTE");
    QString v = Udm2DaNote(note);
    if (!InputQuery(QStringLiteral("UDM 2"), QStringLiteral("Inserire un valore"), v, genitore)) return false;
    auto avviso = [genitore](const QString& m) { plat::messageDlg(m, plat::MsgType::Warning, plat::mbOK, 0, genitore); };
    if (v.trimmed().isEmpty()) {
        avviso(QStringLiteral("Specificare un valore per la UDM 2"));
        return false;
    }
    // Checked before the row goes into edit, so a refusal has nothing to undo.
    if (v.contains(QLatin1Char('<')) || v.contains(QLatin1Char('>'))) {
        avviso(QStringLiteral("Il valore della UDM 2 non può contenere i caratteri < e >"));
        return false;
    }
    v = Udm2Digitata(v);
    // No isEditing() test is needed, because the row was posted at the top.
    righe.edit();
    righe.fieldByName(QStringLiteral("NOTE")).setValue(NoteConUdm2(note, TModoUdm2::StampaDocumento, v, QString()));
    righe.post();
    return true;
}

// ---------------------------------------------------------------- tags and second unit in the notes

void AggiungiTagNoteRiga(plat::MemTable& righe, QWidget* memo, const QString& tag)
{
    if (!righe.isEditing()) righe.edit();
    if (memo) memo->setFocus();
    plat::Field& note = righe.fieldByName(QStringLiteral("NOTE"));
    // A null note counts as empty. The tag follows the existing text directly, with no space or
    // line break added.
    note.setValue((note.isNull() ? QString() : note.asString()) + tag);
}

QString TagArticoloScelto(plat::Database& db, plat::Transaction& tr, const std::map<QString, QVariant>& scelta,
                          bool finito)
{
    // Hides the file's helper of the same name and follows the same rule, bound to `scelta`.
    auto valore = [&scelta](const char* nome) {
        const auto i = scelta.find(QString::fromLatin1(nome));
        return i == scelta.end() || i->second.isNull() ? QString() : i->second.toString().trimmed();
    };
    const QString codice = valore("CODICE");
    // A finished article needs no type, so this path returns without touching the database.
    if (finito) return tagriga::TestoTagRiga(tagriga::TagComandaFin, codice);
    QString tipo = valore("TIPOARTICOLO");
    // Tests whether the column is there, not whether it is filled: a choice that carries an empty
    // or null type runs no query and ends as the "<ART:" tag.
    if (!scelta.count(QStringLiteral("TIPOARTICOLO"))) {
        // The transaction belongs to the caller. It is started here if it is not active, and
        // neither committed nor rolled back, so ending it is up to the caller.
        tr.startIfNeeded();
        plat::Statement st(&db, &tr);
        ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 TIPOARTICOLO FROM ANAMAG WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), codice}});
        st.execQuery();
        if (!st.eof() && !st.field(0).isNull()) tipo = st.field(0).asString().trimmed();
        st.close();
    }
    return tagriga::TestoTagRiga(tipo == QLatin1String("L") ? tagriga::TagComandaLav : tagriga::TagComandaArt, codice);
}

bool ChiediUdm2OperativaRiga(plat::MemTable& righe, TDataModuleLert& modulo, QWidget* genitore, QWidget* memo)
{
    if (righe.isEditing()) righe.post();
    TInsQUdm2Form d(genitore);
    d.EditUDM->setText(modulo.ValoreTabX(QStringLiteral("UDM2InsQ"), true));
    bool ok = false;
    const int modo = modulo.ValoreTabX(QStringLiteral("TipoOperativitaUDM2InsQ"), true).trimmed().toInt(&ok);
    // A stored mode that is not a number or lies outside 0 to 2 falls back to the first choice:
    // "5" selects 0, and so does an empty setting.
    d.RadioTipoOperativita->SetItemIndex(ok && modo >= 0 && modo <= 2 ? modo : 0);
    const int esito = d.showModal();
    // The unit and the mode are kept for the user whether or not confirmed.
    const int scelto = std::clamp(d.RadioTipoOperativita->ItemIndex(), 0, 2);
    modulo.SettaValoreTabX(QStringLiteral("UDM2InsQ"), d.EditUDM->text(), true);
    modulo.SettaValoreTabX(QStringLiteral("TipoOperativitaUDM2InsQ"), QString::number(scelto), true);
    if (esito != plat::mrOk) return false;
    // The new text is built from the notes as posted at the start, and the row goes into edit only
    // afterwards. It is left in edit, unlike in ChiediUdm2Riga, so posting is up to the caller.
    const QString note = NoteConUdm2(CampoRigaCorrente(righe, "NOTE"), static_cast<TModoUdm2>(scelto),
                                     plat::floatToStr(d.Quantita()), d.EditUDM->text().trimmed());
    if (!righe.isEditing()) righe.edit();
    if (memo) memo->setFocus();
    righe.fieldByName(QStringLiteral("NOTE")).setValue(note);
    return true;
}

} // namespace warf
