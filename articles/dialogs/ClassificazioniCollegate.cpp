/*
 * Keeps six combo boxes in step with two parallel arrays, the descriptions and the codes, so that
 * one combo index reads all three. Inizializza has to run first: it stores the module, reads the
 * links and fills the unlinked lists. After that a user's choice, a picker result and each value
 * set by Posiziona all end in Scelta, which locks or frees the level above and has riempiFiglio
 * rebuild the level below.
 */
#include "articles/dialogs/ClassificazioniCollegate.h"

#include "articles/data/ListeClassificazioni.h"
#include "articles/dialogs/RClassForm.h"
#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

TClassificazioniCollegate::TClassificazioniCollegate(std::array<QComboBox*, 7> liste, std::array<QPushButton*, 7> pulsanti,
                                                     QObject* parent)
    : QObject(parent), liste_(liste), pulsanti_(pulsanti)
{
    for (int n = 1; n <= 6; ++n) {
        // QComboBox::activated is emitted for choices made by the user, not for setCurrentIndex,
        // so code that moves an index has to call Scelta itself, as Posiziona and Cerca do.
        connect(liste_[size_t(n)], &QComboBox::activated, this, [this, n] { plat::runGuarded([this, n] { Scelta(n); }); });
        connect(pulsanti_[size_t(n)], &QPushButton::clicked, this, [this, n] { plat::runGuarded([this, n] { Cerca(n); }); });
    }
}

void TClassificazioniCollegate::Inizializza(TDataModuleBase* modulo)
{
    modulo_ = modulo;
    TTabXForm& ctx = *modulo->Contesto();
    tr_.setDatabase(&ctx.IBDatabase1);
    // Entry n holds the link from list n down to n + 1, while Collegata(n) looks at entry n - 1:
    // "CollegaClass2" set to "1" fills collega_[2] and makes Collegata(3) true. The links must be
    // known before the next loop picks the free lists.
    for (int n = 1; n <= 5; ++n)
        collega_[size_t(n)] = ctx.ValoreTabX(QStringLiteral("CollegaClass%1").arg(n), false) == QLatin1String("1");
    std::vector<int> libere;
    for (int n = 1; n <= 6; ++n)
        if (!Collegata(n)) libere.push_back(n);
    const auto voci = LeggiListeClassificazioni(ctx, libere, true);
    for (int n = 1; n <= 6; ++n) {
        QComboBox* cb = liste_[size_t(n)];
        cb->clear();
        cb->addItem(QString());
        descrizioni_[size_t(n)] = QStringList{QString()};
        codici_[size_t(n)] = QStringList{QString()};
        const auto it = voci.find(n);
        if (it == voci.end()) continue;
        for (const TVoceClassificazione& v : it->second) {
            cb->addItem(TestoVoceClassificazione(v));
            descrizioni_[size_t(n)] << v.Descrizione;
            // Level 6 has nothing below it, yet a blank is still added so that the codes keep the
            // same positions as the combo items.
            codici_[size_t(n)] << (n < 6 ? v.Codice : QString());
        }
    }
}

void TClassificazioniCollegate::Svuota()
{
    for (int n = 1; n <= 6; ++n) {
        liste_[size_t(n)]->setCurrentIndex(0);
        liste_[size_t(n)]->setEnabled(true);
        pulsanti_[size_t(n)]->setEnabled(true);
    }
    // Runs once every index is back at 0, so each linked list is rebuilt from a parent without a
    // choice and keeps just its blank item.
    for (int n = 1; n <= 5; ++n) riempiFiglio(n);
}

void TClassificazioniCollegate::Posiziona(const std::array<QString, 7>& valori)
{
    Svuota();
    // The ascending order matters: Scelta(n) fills list n + 1, and only then can the next value be
    // found in it. With list 2 linked to list 1, descrizioni_[2] holds just the blank until
    // Scelta(1) has run.
    for (int n = 1; n <= 6; ++n) {
        const QString& v = valori[size_t(n)];
        const int i = v.isEmpty() ? 0 : IndiceVoceClassificazione(descrizioni_[size_t(n)], v);
        liste_[size_t(n)]->setCurrentIndex(std::max(i, 0));
        Scelta(n);
    }
}

QString TClassificazioniCollegate::Valore(int n) const
{
    const int i = liste_[size_t(n)]->currentIndex();
    return i > 0 ? descrizioni_[size_t(n)].value(i) : QString();
}

void TClassificazioniCollegate::riempiFiglio(int n)
{
    // Without a link from n, list n + 1 is left as it is; level 6 has no child.
    if (n < 1 || n > 5 || !collega_[size_t(n)]) return;
    const int figlio = n + 1;
    QComboBox* cb = liste_[size_t(figlio)];
    cb->clear();
    cb->addItem(QString());
    descrizioni_[size_t(figlio)] = QStringList{QString()};
    codici_[size_t(figlio)] = QStringList{QString()};
    const int i = liste_[size_t(n)]->currentIndex();
    const QString codice = i > 0 ? codici_[size_t(n)].value(i) : QString();
    if (!codice.isEmpty() && modulo_) {
        tr_.restart();
        for (const TVoceClassificazione& v : LeggiClassificazioniCollegate(*modulo_->Contesto(), tr_, figlio, codice)) {
            cb->addItem(TestoVoceClassificazione(v));
            descrizioni_[size_t(figlio)] << v.Descrizione;
            codici_[size_t(figlio)] << (figlio < 6 ? v.Codice : QString());
        }
    }
    cb->setCurrentIndex(0);
}

void TClassificazioniCollegate::Scelta(int n)
{
    if (Collegata(n)) {
        const bool scelto = liste_[size_t(n)]->currentIndex() > 0;
        // A parent can thus be changed by the user only while its linked child is blank, so the
        // rebuild below does not throw away a choice made in the child. Collegata is false for n =
        // 1, which keeps n - 1 at 1 or more.
        liste_[size_t(n - 1)]->setEnabled(!scelto);
        pulsanti_[size_t(n - 1)]->setEnabled(!scelto);
    }
    riempiFiglio(n);
}

void TClassificazioniCollegate::Cerca(int n)
{
    if (!modulo_) return;
    liste_[size_t(n)]->setFocus();
    const bool collegata = Collegata(n);
    QString collegamento;
    if (collegata) {
        const int i = liste_[size_t(n - 1)]->currentIndex();
        collegamento = i > 0 ? codici_[size_t(n - 1)].value(i) : QString();
    }
    // The flag goes along with the code because an empty code alone cannot tell an unlinked list
    // from a linked one whose parent has no choice.
    TRClassForm picker(liste_[size_t(n)]->window(), modulo_, QStringLiteral("CLASSIFICAZIONE%1").arg(n), collegamento,
                       collegata);
    if (picker.showModal() != plat::mrOk) return;
    if (!picker.QueryClass.active() || picker.QueryClass.isEmpty()) return;
    const QString d = picker.QueryClass.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
    // The picked row is matched by description against the rows now in the list; a negative result
    // becomes the empty choice.
    liste_[size_t(n)]->setCurrentIndex(std::max(0, IndiceVoceClassificazione(descrizioni_[size_t(n)], d)));
    Scelta(n);
}

} // namespace warf
