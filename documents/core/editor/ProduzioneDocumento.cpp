/*
 * Checks whether the document the list stands on can go into production, then hands it to the
 * production window. The checks run from cheap to costly: list and write permission first, then
 * the database reads, then the refused line kinds. The values read along the way (line kind and
 * linked warehouse) become part of the request to the window. The first check that fails tells the
 * user, or leaves that to the editor, and ends the launch with nothing changed. The list is
 * refreshed after a successful launch only.
 */
#include "documents/core/editor/ProduzioneDocumento.h"

#include <stdexcept>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/FinestreDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Reads a column of the current row as trimmed text, with NULL as an empty string, so that later
// comparisons don't depend on padding.
QString campo(plat::Query& q, const char* nome)
{
    const plat::Field& f = q.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

bool LanciaProduzioneDocumento(TEditorDocumento& editor, const TLancioProduzione& l)
{
    if (editor.ListaVuota()) {
        Avviso(l.ListaVuota);
        return false;
    }
    // No message is given here when writing is refused; the launch just ends.
    if (!editor.ScritturaConsentita()) return false;
    const QString id = editor.IdListaCorrente();
    const TDescrittoreDocumento& d = editor.Descrittore;
    TDataModuleLert* dm = editor.ModuloDocumenti();
    plat::Database& db = dm->Contesto()->IBDatabase1;
    QString linea, tipo, magazzino;
    try {
        TransazioneLettura tr(&db);
        plat::Query q(&db, tr.get());
        // The LEFT JOIN keeps the header row even when its line is empty or not in LINEE. Such a
        // document then has a NULL ABILITAPRODUZIONI and is told that the line is not enabled, not
        // that the list is empty.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.LINEA, B.ABILITAPRODUZIONI, B.TIPO, B.MAGAZZINOCOLLEGATO FROM ") +
                              checkedIdentifier(d.TabellaTestata) +
                              QStringLiteral(" A LEFT JOIN LINEE B ON (A.LINEA = B.NOME) WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        if (q.isEmpty()) {
            Avviso(l.ListaVuota);
            return false;
        }
        const bool abilitata = !q.fieldByName(QStringLiteral("ABILITAPRODUZIONI")).isNull() &&
                               q.fieldByName(QStringLiteral("ABILITAPRODUZIONI")).asInteger() != 0;
        // Copied out before the query closes, because q is used again for the next statements and
        // the values are needed after the transaction's scope has ended.
        linea = campo(q, "LINEA");
        tipo = campo(q, "TIPO");
        magazzino = campo(q, "MAGAZZINOCOLLEGATO");
        q.close();
        if (!abilitata) {
            Avviso(QStringLiteral("Linea non abilitata alla produzione, si prega di settare l'apposito check nella "
                                  "schermata linee"));
            return false;
        }
        // Counts by document and line together: a launch recorded for this document under a
        // different line does not block this one.
        ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM STOPRODUZ WHERE IDDOC = :ID AND LINEADOC = :LINEA"),
                          {{QStringLiteral("ID"), id.toLongLong()}, {QStringLiteral("LINEA"), linea}});
        q.open();
        const int lanci = q.field(0)->asInteger();
        q.close();
        if (lanci > 0) {
            Avviso(QStringLiteral("Produzione già effettuata"));
            return false;
        }
        if (dm->ValoreTabX(QStringLiteral("AbilitaSerialiKit"), false).trimmed() == QLatin1String("2")) {
            // One row with either tag is enough. CONTAINING ignores case in Firebird, so "<art:"
            // in the notes counts as well.
            ImpostaIstruzione(q,
                              QStringLiteral("SELECT COUNT(*) FROM ") + checkedIdentifier(d.TabellaRighe) +
                                  QStringLiteral(" WHERE ") + checkedIdentifier(d.ColonnaDocumento) +
                                  QStringLiteral(" = :ID AND (NOTE CONTAINING :ART OR NOTE CONTAINING :FIN)"),
                              {{QStringLiteral("ID"), id.toLongLong()},
                               {QStringLiteral("ART"), QStringLiteral("<ART:")},
                               {QStringLiteral("FIN"), QStringLiteral("<FIN:")}});
            q.open();
            const int taggate = q.field(0)->asInteger();
            q.close();
            if (taggate == 0) {
                Avviso(QStringLiteral("Documento non pronto per la produzione"));
                return false;
            }
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    // Tested outside the try block, so the read transaction is already out of scope when the
    // warning appears. The match is exact, on the trimmed kind.
    for (const auto& [tipoLinea, avviso] : l.TipiNonGestiti)
        if (tipo == tipoLinea) {
            Avviso(avviso);
            return false;
        }
    editor.Stato.IdCorrente = id;
    bool lanciata = false;
    try {
        TRichiestaApertura r;
        // The caller's values are copied first, so the Tipo, Magazzino and Tabella set below
        // replace entries of the same name.
        r.Valori = l.Valori;
        r.Modo = QStringLiteral("RibaltaComanda");
        r.Codice = id;
        r.Valori[QStringLiteral("Tipo")] = tipo;
        r.Valori[QStringLiteral("Magazzino")] = magazzino;
        r.Valori[QStringLiteral("Tabella")] = d.TabellaTestata;
        if (!editor.ApriFinestraEditor(FinestreDocumenti::Produz(), r)) return false;
        // Thrown to reach the catch just below, which shows the text and leaves lanciata false. A
        // window that could not be opened returns earlier, without this message.
        if (!r.Esito) throw std::runtime_error("Errore durante il ribaltamento comanda");
        lanciata = true;
    } catch (const std::exception& e) {
        Errore(testo(e));
    }
    // Outside the try block: an exception from the refresh goes to the caller and is not shown as
    // a failed launch.
    if (lanciata) editor.AggiornaLista(id);
    return lanciata;
}

} // namespace warf
