// The vehicle of the current receipt carried into its notes before a print
// or a preview: the columns named by the company setting, one per line,
// then the mileage, each once (a label already in the notes is skipped).
#include <QStringList>
#include <exception>

#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

QString TestoColonneVeicoloInesistenti(const QStringList& nomi)
{
    return QStringLiteral("Attenzione: colonna veicolo inesistente: ") + nomi.join(QStringLiteral(", "));
}

// Works on text such as "targa: AB123 - Km: 45000 - ", where every piece brings its own separator.
// With the notes "Consegna" it gives "Consegna.\r\ntarga: AB123 - Km: 45000"; with empty notes the
// leading ".\r\n" is left out.
QString ComponiNoteVeicolo(const QString& note, const QString& aggiunta)
{
    QString a = aggiunta.trimmed();
    // The last label's trailing " -".
    if (a.endsWith(QLatin1Char('-'))) a.chop(2);
    a = a.trimmed();
    // Handing back the notes unchanged is what lets the caller see, by comparing the two texts,
    // that there is nothing to store.
    if (a.isEmpty()) return note;
    if (!note.isEmpty()) a = QStringLiteral(".\r\n") + a;
    // ApiceAcuto goes over the added part only; the notes already stored are joined as they were
    // read.
    return note + ApiceAcuto(a);
}

void TCorrispForm::RibaltaDatiVeicoliAutoM()
{
    if (ListaVuota()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    if (!dm || !ctx) return;
    // Only the exact value "1" turns this on. This and the other early exits are silent, so a
    // print or a preview goes on without any message.
    if (dm->ValoreTabX(QStringLiteral("AbilitaGestioneVeicoli"), false).trimmed() != QLatin1String("1")) return;
    const QString impostazione = dm->ValoreTabX(QStringLiteral("DatiVeicoloPassareAutoM"), false);
    if (impostazione.trimmed().isEmpty()) return;
    bool idValido = false;
    const qint64 id = IdListaCorrente().toLongLong(&idValido);
    if (!idValido) return;

    QString veicolo, note, aggiunta;
    qint64 km = 0;
    QStringList inesistenti;
    try {
        const bool trovato = LeggiRiga(
            ctx->IBDatabase1, QStringLiteral("SELECT CODICEVEICOLO, KM, NOTE FROM CORRISP WHERE ID = :ID"),
            {{QStringLiteral("ID"), id}}, [&](const plat::Statement& s) {
                veicolo = TestoCampo(s, "CODICEVEICOLO");
                const plat::Value k = s.fieldByName(QStringLiteral("KM"));
                // A null mileage becomes 0, which the test on km further down takes as no mileage
                // to add.
                km = k.isNull() ? 0 : k.asInt64();
                const plat::Value n = s.fieldByName(QStringLiteral("NOTE"));
                note = n.isNull() ? QString() : n.asString();
            });
        if (!trovato || veicolo.isEmpty()) return;
        // The vehicle's row whole, its values taken by column name: a name
        // of the setting never enters a statement.
        LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT * FROM VEICOLI WHERE CODICEVEICOLO = :C"),
                  {{QStringLiteral("C"), veicolo}}, [&](const plat::Statement& s) {
                      QStringList pezzi;
                      DividiTestoInLista(pezzi, QStringLiteral("\n"), impostazione);
                      for (const QString& pezzo : pezzi) {
                          const QString nome = pezzo.trimmed();
                          if (nome.isEmpty()) continue;
                          const int i = s.fieldIndex(nome.toUpper());
                          if (i < 0) {
                              // Missing names are only collected here, so that a single warning
                              // after the reading lists them together; the columns that do exist
                              // are still carried over.
                              inesistenti << nome;
                              continue;
                          }
                          const plat::Value v = s.field(i);
                          const QString valore = v.isNull() ? QString() : v.asString().trimmed();
                          // The label is written in the same lower case it is searched for, and
                          // the search is case-sensitive: this is how the next print finds "targa"
                          // in the notes and does not add it again.
                          const QString etichetta = nome.toLower();
                          if (valore.isEmpty() || note.contains(etichetta)) continue;
                          aggiunta += etichetta + QStringLiteral(": ") + valore + QStringLiteral(" - ");
                      }
                  });
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
        return;
    }
    if (!inesistenti.isEmpty()) Avviso(TestoColonneVeicoloInesistenti(inesistenti));
    // The mileage has its own label, "Km" with a capital. Once the notes hold it, a later change
    // of KM is not carried into them.
    if (km > 0 && !note.contains(QLatin1String("Km")))
        aggiunta += QStringLiteral("Km: ") + QString::number(km) + QStringLiteral(" - ");
    const QString nuove = ComponiNoteVeicolo(note, aggiunta);
    if (nuove == note) return;
    try {
        // The write scope works on the transaction opened here, so this object must be declared
        // first and outlive it. If Esegui throws, Conferma is not reached.
        TransazionePropria propria(&ctx->IBDatabase1);
        TAmbitoScrittura ambito(ctx->IBDatabase1, propria.tr);
        ambito.Esegui(QStringLiteral("UPDATE CORRISP SET NOTE = :NOTE WHERE ID = :ID"),
                      {{QStringLiteral("NOTE"), nuove}, {QStringLiteral("ID"), id}});
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        // The error is shown and goes no further: the method returns nothing, so its caller cannot
        // tell that the notes were not stored.
        Errore(QStringLiteral("Errore durante l'aggiornamento delle note del corrispettivo:\r") + e.testo());
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
}

} // namespace warf
