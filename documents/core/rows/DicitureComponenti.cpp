/*
 * Finds the rows of a stored document that show a kit's component under its plain name and
 * overwrites their description with the wording held in the kit's notes. DicitureDaSostituire only
 * reads: it goes from the marked head row to the kit's notes, then to its bill, then to the row
 * expected to hold the component. AssegnaNomenclatureAlternative refuses or asks first, then
 * writes that list inside the same transaction it was read in.
 */
#include "documents/core/rows/DicitureComponenti.h"

#include "articles/bom/TagDistintaDescrizione.h"
#include "articles/data/TagNoteArticolo.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString testo(plat::Query& q, const char* c)
{
    plat::Field& f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? QString() : f.asString();
}

struct TComponenteNumerato {
    QString Codice;
    int NRiga = 0;
};

// Lists a bill's components in row order. A null extension is stored as an equivalent of "0", so
// an empty one is searched as "0" too; otherwise kits without an extension would find no bill.
std::vector<TComponenteNumerato> componenti(plat::Query& q, const QString& codice, const QString& estensione)
{
    ImpostaIstruzione(q,
                      S("SELECT NRIGA, CODICECOMPONENTE, ESTENSIONECODICECOMP FROM DISTINT WHERE CODICEARTICOLO = :CODICE "
                        "AND COALESCE(ESTENSIONECODICE, '0') = :ESTENSIONE ORDER BY NRIGA"),
                      {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione.isEmpty() ? S("0") : estensione}});
    q.open();
    std::vector<TComponenteNumerato> r;
    for (; !q.eof(); q.next()) r.push_back({testo(q, "CODICECOMPONENTE"), q.fieldByName(S("NRIGA")).asInteger()});
    q.close();
    return r;
}


} // namespace

std::vector<TDicituraComponente> DicitureDaSostituire(plat::Database& db, plat::Transaction& tr,
                                                     const QString& tabellaRighe, const QString& colonnaDocumento,
                                                     const QString& idNota, bool distintaMultipla)
{
    tr.startIfNeeded();
    plat::Query righe(&db, &tr), q(&db, &tr);
    ImpostaIstruzione(righe,
                      S("SELECT NRIGA, DESCRIZIONE, CODICEARTICOLO FROM ") + checkedIdentifier(tabellaRighe) + S(" WHERE ") +
                          checkedIdentifier(colonnaDocumento) + S(" = :ID ORDER BY NRIGA"),
                      {{S("ID"), idNota.toLongLong()}});
    righe.open();
    struct Riga {
        int NRiga;
        QString Descrizione, Codice;
    };
    // The rows are loaded whole before any other query, because the list is scanned again for each
    // target row and once more when the replacements are filtered.
    std::vector<Riga> stato;
    for (; !righe.eof(); righe.next())
        stato.push_back({righe.fieldByName(S("NRIGA")).asInteger(), testo(righe, "DESCRIZIONE"),
                         testo(righe, "CODICEARTICOLO").trimmed()});
    righe.close();

    std::vector<TDicituraComponente> lista;
    for (const Riga& r : stato) {
        const int nriga = r.NRiga;
        const QString& descrizione = r.Descrizione;
        if (!descrizione.contains(S("<**"))) continue;
        // Offsets count from the start of the description: 3 characters of marker, 15 of code from
        // index 3, one skipped at index 18, then 3 of extension from index 19. Trimming drops the
        // padding, as the parts are used as search keys.
        const QString codice = descrizione.mid(3, 15).trimmed();
        const QString estensione = descrizione.mid(19, 3).trimmed();
        // In this table a null extension is compared as an empty string, while the bill queries
        // compare it as "0"; the two defaults are not interchangeable.
        ImpostaIstruzione(q,
                          S("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                          {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione}});
        q.open();
        const QString note = q.eof() ? QString() : testo(q, "NOTE");
        q.close();
        // An article that is not found gives empty notes and also ends here, before any bill is
        // read.
        if (!note.contains(tagarticolo::TagDescAltComp)) continue;
        std::vector<TComponenteNumerato> comp = componenti(q, codice, estensione);
        // A bill with a single component may just wrap another kit. Its component's extension is
        // read by row number, since the list carries only code and row, and the inner bill then
        // takes the outer one's place.
        if (comp.size() == 1 && distintaMultipla) {
            ImpostaIstruzione(q,
                              S("SELECT ESTENSIONECODICECOMP FROM DISTINT WHERE CODICEARTICOLO = :CODICE "
                                "AND COALESCE(ESTENSIONECODICE, '0') = :ESTENSIONE AND NRIGA = :NRIGA"),
                              {{S("CODICE"), codice},
                               {S("ESTENSIONE"), estensione.isEmpty() ? S("0") : estensione},
                               {S("NRIGA"), comp[0].NRiga}});
            q.open();
            const QString estComp = q.eof() ? QString() : testo(q, "ESTENSIONECODICECOMP").trimmed();
            q.close();
            std::vector<TComponenteNumerato> interni = componenti(q, comp[0].Codice, estComp);
            // When the inner bill is empty the component is a plain article, and the outer list of
            // one stays in use.
            if (!interni.empty()) comp = std::move(interni);
        }
        for (const tagarticolo::DescAltComp& b : tagarticolo::BlocchiDescAltComp(note)) {
            for (const TComponenteNumerato& c : comp)
                if (c.Codice == b.Componente) {
                    // Only the component's own row takes its wording: a row
                    // of another article at that number stays as it is.
                    const int bersaglio = nriga + c.NRiga;
                    for (const Riga& altra : stato)
                        if (altra.NRiga == bersaglio && altra.Codice == c.Codice.trimmed())
                            lista.push_back({bersaglio, b.Dicitura});
                    // Only the first bill row with this code is used, so a component listed twice
                    // gets the wording at its lower number alone.
                    break;
                }
        }
    }
    // What the rows already show needs no replacing.
    std::vector<TDicituraComponente> restanti;
    for (const TDicituraComponente& d : lista) {
        bool gia = false;
        // Number and wording must both match: if row 7 already reads as the block says, its entry
        // is dropped, so a second run of the command finds nothing to do.
        for (const Riga& r : stato) gia = gia || (r.NRiga == d.NRiga && r.Descrizione == d.Descrizione);
        if (!gia) restanti.push_back(d);
    }
    return restanti;
}

void AssegnaNomenclatureAlternative(const TNotaDiciture& n)
{
    auto messaggio = [&n](const QString& t, plat::MsgType tipo, int pulsanti = plat::mbOK,
                          TPredefinito predefinito = TPredefinito::Si) {
        return plat::messageDlg(t, tipo, pulsanti, BottonePredefinito(predefinito), n.Genitore);
    };
    if (n.IdNota.isEmpty()) {
        messaggio(S("Premere Nuovo per inserire un nuovo record"), plat::MsgType::Information);
        return;
    }
    // Only an empty value or "0" lets the command go on; anything else counts as already
    // processed.
    if (n.Scaricato.trimmed() != QLatin1String("0") && !n.Scaricato.trimmed().isEmpty()) {
        messaggio(n.Carico ? S("Il documento corrente è già stato caricato. Impossibile modificarlo")
                           : S("Il documento corrente è già stato scaricato. Impossibile modificarlo"),
                  plat::MsgType::Warning);
        return;
    }
    // Without a Blocca callback no lock is asked, even for the note open in the editor.
    if (n.InModifica && n.Blocca && !n.Blocca()) {
        messaggio(S("Attenzione: il documento corrente è in uso da un'altro utente"), plat::MsgType::Warning);
        return;
    }
    // Modulo is dereferenced unchecked from here on, so the caller must set it.
    TDataModuleLert& dm = *n.Modulo;
    TTabXForm* ctx = dm.Contesto();
    // Table and column names cannot be bound as parameters and are joined into the SQL text, hence
    // the check on both; the values travel as parameters.
    const QString tabella =
        checkedIdentifier(!n.TabellaRighe.isEmpty() ? n.TabellaRighe : n.Carico ? S("RIGHEDDTCAR") : S("RIGHEDDT"));
    const QString colonna = checkedIdentifier(n.ColonnaDocumento.isEmpty() ? S("CODICEDOCUMENTO") : n.ColonnaDocumento);
    // A short read-committed transaction of its own: it sees the rows as
    // the editor last saved them and writes without waiting on others.
    TransazioneLettura tr(&ctx->IBDatabase1);
    std::vector<TDicituraComponente> lista;
    try {
        lista = DicitureDaSostituire(ctx->IBDatabase1, *tr.get(), tabella, colonna, n.IdNota,
                                     dm.ValoreTabX(S("AbilitaDistMul"), false) == QLatin1String("1"));
    } catch (const std::exception& e) {
        messaggio(S("Errore interno durante la lettura delle righe del documento:\n") + QString::fromUtf8(e.what()),
                  plat::MsgType::Error);
        return;
    }
    if (lista.empty()) {
        messaggio(S("Non sono state rilevate sostituzioni da effettuare"), plat::MsgType::Information);
        return;
    }
    // No is the preselected button, so a hasty Enter does not overwrite the descriptions.
    if (messaggio(S("Individuate ") + QString::number(lista.size()) + S(" diciture ") + S("da sostituire: procedere?"),
                  plat::MsgType::Confirmation, plat::mbYesNo, TPredefinito::No) != plat::mrYes)
        return;
    try {
        TAmbitoScrittura scrittura(ctx->IBDatabase1, *tr.get());
        // An exception from one UPDATE leaves the loop before Conferma is reached, so the rows
        // already updated are not confirmed on their own.
        for (const TDicituraComponente& d : lista)
            scrittura.Esegui(S("UPDATE ") + tabella +
                                 S(" SET DESCRIZIONE = :DESCRIZIONE WHERE ") + colonna + S(" = :ID AND NRIGA = :NRIGA"),
                             {{S("DESCRIZIONE"), d.Descrizione}, {S("ID"), n.IdNota.toLongLong()}, {S("NRIGA"), d.NRiga}});
        scrittura.Conferma();
    } catch (const std::exception& e) {
        messaggio(S("Errore interno durante la sostituzione delle diciture nel testo del documento\n") +
                      QString::fromUtf8(e.what()),
                  plat::MsgType::Error);
        return;
    }
    messaggio(S("Sostituzione effettuata"), plat::MsgType::Information);
}

} // namespace warf
