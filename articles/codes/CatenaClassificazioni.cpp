/*
 * Keeps each drop-down and its vector of rows in step, index for index, so that a choice is read
 * back as a row and not as text. Riempi does the opening fill; a choice that is clicked, picked or
 * shown from a stored value then ends in Selezione, which updates the lists on either side.
 * Setting a combo's index from code does not emit activated, so Picker and MostraValore call
 * Selezione themselves. Stored values must be shown from parent to child, because the selection
 * step of a list empties the choice of the linked list below it.
 */
#include "articles/codes/CatenaClassificazioni.h"

#include <QFontDatabase>

#include "articles/dialogs/RClassForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TCatenaClassificazioni::TCatenaClassificazioni(QWidget* padre, TDataModuleWarf* dm, const std::vector<int>& numeri,
                                               const std::function<QString(int)>& didascalia,
                                               const std::function<bool(int)>& collegata, Opzioni opzioni)
    : QObject(padre), padre_(padre), dm_(dm), collegata_(collegata), opzioni_(opzioni)
{
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int n : numeri) {
        // Creates the entry for n; lista(n) throws std::out_of_range for a number that was not in
        // numeri.
        Lista& l = liste_[n];
        l.N = n;
        // A caption's click only moves the focus: the picker is connected below.
        l.Bottone = opzioni_.Didascalie ? EtichettaPulsante(didascalia(n), nullptr, padre) : new QPushButton(didascalia(n), padre);
        l.Bottone->setObjectName(QStringLiteral("ButtonClassificazione%1").arg(n));
        l.Combo = new QComboBox(padre);
        l.Combo->setObjectName(QStringLiteral("ComboClassificazione%1").arg(n));
        l.Combo->setEditable(false);
        l.Combo->setFont(fisso);
        l.Combo->setMinimumContentsLength(30);
        connect(l.Combo, &QComboBox::activated, this, [this, n](int) { plat::runGuarded([&] { Selezione(n); }); });
        connect(l.Bottone, &QPushButton::clicked, this, [this, n] { plat::runGuarded([&] { Picker(n); }); });
    }
}

// Adds item and row in pairs, so that item i belongs to Voci[i]: 3 rows give items 0 to 3, with 0
// the empty one. FuoriLista is reset because the entry it pointed to went with the clear.
void TCatenaClassificazioni::carica(Lista& l, const std::vector<TVoceClassificazione>& righe)
{
    l.Combo->clear();
    l.Voci.clear();
    l.Combo->addItem(QString());
    l.Voci.emplace_back();
    for (const TVoceClassificazione& v : righe) {
        l.Combo->addItem(TestoVoceClassificazione(v));
        l.Voci.emplace_back(v);
    }
    l.Combo->setCurrentIndex(0);
    l.FuoriLista = -1;
    l.Riempita = true;
}

plat::Transaction& TCatenaClassificazioni::transazione()
{
    if (!opzioni_.Transazione) return dm_->Contesto()->IBTransaction1;
    opzioni_.Transazione->restart();
    return *opzioni_.Transazione;
}

void TCatenaClassificazioni::Riempi(int n)
{
    Lista& l = lista(n);
    if (Collegata(n)) {
        // A linked list waits for its parent's choice, without even its empty entry.
        l.Combo->clear();
        l.Voci.clear();
        l.FuoriLista = -1;
        l.Riempita = false;
        return;
    }
    carica(l, LeggiVociClassificazione(*dm_->Contesto(), transazione(), n, nullptr));
}

void TCatenaClassificazioni::Riempi(const std::vector<int>& numeri)
{
    // Linked lists are kept out of the statement and emptied by Riempi(n) in the second loop.
    // righe[n] yields an empty vector for a list without rows, which leaves it with just the empty
    // entry.
    std::vector<int> daLeggere;
    for (int n : numeri)
        if (!Collegata(n)) daLeggere.push_back(n);
    std::map<int, std::vector<TVoceClassificazione>> righe;
    if (!daLeggere.empty()) righe = LeggiListeClassificazioni(*dm_->Contesto(), daLeggere, true);
    for (int n : numeri) {
        if (Collegata(n)) Riempi(n);
        else carica(lista(n), righe[n]);
    }
}

std::optional<TVoceClassificazione> TCatenaClassificazioni::Scelta(int n) const
{
    auto it = liste_.find(n);
    if (it == liste_.end()) return std::nullopt;
    // An emptied combo has index -1, which counts as no choice like the empty entry does.
    const int i = it->second.Combo->currentIndex();
    if (i < 0 || i >= int(it->second.Voci.size())) return std::nullopt;
    return it->second.Voci[size_t(i)];
}

void TCatenaClassificazioni::Selezione(int n)
{
    // Collegata(n) also requires list n-1 to exist, so lista(n - 1) cannot throw here. With 2
    // linked to 1 and 3 to 2, choosing a row in 2 disables list 1 and reloads 3; going back to the
    // empty entry of 2 enables 1 again.
    if (Collegata(n)) {
        const bool scelto = Scelta(n).has_value();
        lista(n - 1).Combo->setEnabled(!scelto);
        lista(n - 1).Bottone->setEnabled(!scelto);
    }
    if (liste_.count(n + 1) && Collegata(n + 1)) {
        Lista& figlio = lista(n + 1);
        const auto padre = Scelta(n);
        // Stays empty when the parent has no choice, and the child is then left with its empty
        // entry alone.
        std::vector<TVoceClassificazione> righe;
        // A value outside the list has no children.
        if (padre && lista(n).Combo->currentIndex() != lista(n).FuoriLista)
            righe = LeggiVociClassificazione(*dm_->Contesto(), transazione(), n + 1, &padre->Codice);
        carica(figlio, righe);
    }
    // Emitted last, so that a receiver finds the child already refilled.
    emit Selezionata(n);
}

void TCatenaClassificazioni::MostraValore(int n, const QString& descrizione)
{
    Lista& l = lista(n);
    if (l.FuoriLista >= 0 && l.FuoriLista < l.Combo->count()) {
        // The entry of a value shown before goes with it.
        l.Combo->removeItem(l.FuoriLista);
        l.Voci.erase(l.Voci.begin() + l.FuoriLista);
    }
    l.FuoriLista = -1;
    ScegliDescrizione(n, descrizione);
    if (!Scelta(n) && !descrizione.trimmed().isEmpty()) {
        // A stored value the list lacks stays the article's value: shown as
        // an entry of its own, chosen, so that saving the page keeps it.
        if (l.Voci.empty()) {
            // A linked list that is not loaded yet has no items at all. Index 0 must be the empty
            // entry, since ScegliDescrizione searches from 1.
            l.Combo->addItem(QString());
            l.Voci.emplace_back();
        }
        TVoceClassificazione v;
        v.Descrizione = descrizione;
        v.Descrizione1 = TestoValoreFuoriLista();
        // Row and item must land at the same index: with 3 rows loaded the row becomes Voci[4], so
        // FuoriLista has to be 4 as well.
        l.Voci.emplace_back(v);
        l.FuoriLista = AggiungiVoceFuoriLista(l.Combo, TestoVoceClassificazione(v));
    }
    Selezione(n);
}

void TCatenaClassificazioni::Picker(int n)
{
    Lista& l = lista(n);
    l.Combo->setFocus();
    const bool collegata = Collegata(n);
    QString codice;
    if (collegata) {
        if (const auto p = Scelta(n - 1)) codice = p->Codice;
    }
    TRClassForm picker(padre_, dm_, QStringLiteral("CLASSIFICAZIONE%1").arg(n), codice, collegata);
    if (picker.showModal() != plat::mrOk) return;
    // An empty picker chose nothing: the list keeps its choice.
    if (!picker.QueryClass.active() || picker.QueryClass.eof()) return;
    ScegliDescrizione(n, picker.QueryClass.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
    Selezione(n);
}

void TCatenaClassificazioni::ScegliDescrizione(int n, const QString& descrizione)
{
    Lista& l = lista(n);
    for (size_t i = 1; i < l.Voci.size(); ++i)
        if (l.Voci[i] && l.Voci[i]->Descrizione.compare(descrizione, Qt::CaseInsensitive) == 0) {
            l.Combo->setCurrentIndex(int(i));
            return;
        }
    // No entry of that description: no choice.
    l.Combo->setCurrentIndex(l.Voci.empty() ? -1 : 0);
}

} // namespace warf
