/*
 * Keeps a current vehicle in two read-only widgets and uses it to pick work items and write one
 * into a document row. The widgets are the only place the choice is stored: ScegliVeicolo fills
 * them from the search answer, and ScegliLavorazioni later reads the code back from the edit's
 * text. ScriviRigaLavorazione works apart from the widgets, on the row the table is currently on.
 */
#include "documents/core/rows/VeicoliRighe.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "documents/core/lookup/Lavorazioni.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

namespace warf {

TControlliVeicolo CostruisciControlliVeicolo(QWidget* pannello, QHBoxLayout* riga)
{
    TControlliVeicolo c;
    auto* etichetta = new QLabel(QStringLiteral("Veicolo corr.:"), pannello);
    c.EditVeicolo = new QLineEdit(pannello);
    c.EditVeicolo->setObjectName(QStringLiteral("EditVeicolo"));
    c.EditVeicolo->setReadOnly(true);
    c.EditVeicolo->setMaximumWidth(90);
    c.MemoDescrVeicolo = new QPlainTextEdit(pannello);
    c.MemoDescrVeicolo->setObjectName(QStringLiteral("MemoDescrVeicolo"));
    c.MemoDescrVeicolo->setReadOnly(true);
    c.MemoDescrVeicolo->setMaximumHeight(2 * c.MemoDescrVeicolo->fontMetrics().lineSpacing() + 10);
    c.MemoDescrVeicolo->setMaximumWidth(360);
    etichetta->setBuddy(c.EditVeicolo);
    if (riga) {
        // With three buttons and a stretch, count is 4: the label goes to 3, the edit to 4, the
        // memo to 5, and the stretch moves to 6. The floor of 0 keeps the order valid for an empty
        // row.
        const int dove = std::max(0, riga->count() - 1);   // before the closing stretch
        riga->insertWidget(dove, etichetta);
        riga->insertWidget(dove + 1, c.EditVeicolo);
        riga->insertWidget(dove + 2, c.MemoDescrVeicolo, 1);
    }
    return c;
}

void ScegliVeicolo(int utente, const TControlliVeicolo& c)
{
    TZynRicerca r;
    PreparaRicercaVeicoli(r, c.EditVeicolo->text());
    QString risposta;
    if (!EseguiRicerca(r, utente, risposta)) return;
    // Only the first semicolon separates: "12;Van;red" gives code "12" and description "Van;red".
    // Without one, the whole answer is the code and the memo is emptied.
    const int sep = risposta.indexOf(QLatin1Char(';'));
    c.EditVeicolo->setText(sep < 0 ? risposta : risposta.left(sep));
    c.MemoDescrVeicolo->setPlainText(sep < 0 ? QString() : risposta.mid(sep + 1));
}

bool ScegliLavorazioni(QWidget* owner, TDataModuleLert** slotModulo, const TControlliVeicolo& c,
                       const std::function<bool()>& consenti, int& veicolo, QStringList& codici)
{
    codici.clear();
    const QString codice = c.EditVeicolo->text().trimmed();
    bool numero = false;
    // A failed conversion leaves 0 in `veicolo`, so the flag decides and not the value.
    veicolo = codice.toInt(&numero);
    if (codice.isEmpty() || !numero) {
        Avviso(QStringLiteral("Selezionare prima un veicolo"));
        return false;
    }
    if (consenti && !consenti()) return false;
    TRLavorazioniForm d(owner, slotModulo, veicolo);
    if (d.showModal() != plat::mrOk) return false;
    codici = d.CodiciSelezionati();
    return !codici.isEmpty();
}

TPrezzoLavorazione ScriviRigaLavorazione(plat::MemTable& righe, const TLavorazione& l, const QString& codIva)
{
    // A column the table lacks is skipped without error, so tables with different columns can
    // share this code.
    auto metti = [&righe](const char* nome, const QVariant& v) {
        if (plat::Field* f = righe.findField(QString::fromLatin1(nome))) f->setValue(v);
    };
    metti("DESCRIZIONE", DescrizioneLavorazione(l.Descrizione, l.Raggruppamento));
    const TPrezzoLavorazione p = PrezzoLavorazione(l.Listino, l.PercSconto, l.Scontato);
    if (!p.ConPrezzo) return p;
    bool intero = false;
    const int iva = codIva.trimmed().toInt(&intero);
    metti("QUANTITAINCIFRE", 1);
    metti("PREZZOUNITARIO", p.Prezzo);
    if (p.ConSconto) metti("SCONTO", p.Sconto);
    metti("IMPORTO", p.Importo);
    // " 22 " is stored as the number 22, while a code with letters clears the column.
    metti("CODIVA", intero ? QVariant(iva) : QVariant());
    return p;
}

} // namespace warf
